# Goods: timber, four space units each; its template is also the pile on the ground.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "work/Timber.rsc:model", ref "work/Timber.rsc:map", ref "work/Timber.rsc:goods" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

MapDescription map {
    cellType = 2
    layout = ""
    placeOnAttach = true
    staysOffGrid = false
    shownOnOverview = false
    mapColour = 4278190080
}

RawMaterialDescription goods {
    iconSheet = null
    textTable = null
    key = "Timber"
    secondKey = ""
    basicYield = 3
    educatedYield = 5
    spacePerUnit = 4
    cropSpacing = 1
    flags = 1024
    carriedScale = 0.33
    toolDurability = 0
    preferred = false
}
