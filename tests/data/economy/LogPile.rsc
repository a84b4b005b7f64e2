# Goods: a pile of logs as it lies on the ground, offering its pickup.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "economy/LogPile.rsc:goods", ref "economy/LogPile.rsc:model", ref "economy/LogPile.rsc:map",
                     ref "economy/LogPile.rsc:jobs" ]
}

RawMaterialDescription goods {
    iconSheet = null
    textTable = null
    key = "Logs"
    secondKey = ""
    basicYield = 4
    educatedYield = 6
    spacePerUnit = 4
    cropSpacing = 1
    flags = 1024
    carriedScale = 0.33
    toolDurability = 0
    preferred = false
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
    placeOnAttach = false
    staysOffGrid = false
    shownOnOverview = false
    mapColour = 4278190080
}

WorkDescription jobs {
    maxWorkers = 1
    lowestCount = 1
    highestCount = 1
    scaleByArea = false
    areaPerWorker = 1
    panelFlag = false
}
