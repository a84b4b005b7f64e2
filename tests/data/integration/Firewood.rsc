# Firewood as it lies on the ground: a pile the town's carriers take away.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "integration/Firewood.rsc:model", ref "integration/Firewood.rsc:map",
                     ref "integration/Firewood.rsc:carry", ref "integration/Firewood.rsc:goods" ]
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

WorkDescription carry {
    maxWorkers = 1
}

RawMaterialDescription goods {
    key = "Firewood"
    basicYield = 3
    educatedYield = 5
    spacePerUnit = 2
    flags = 192
}
