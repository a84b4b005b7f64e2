# Food for the farm tests: 4 units a grown plant, one plant in two bears.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "farm/Grain.rsc:goods", ref "farm/Grain.rsc:model", ref "farm/Grain.rsc:map", ref "farm/Grain.rsc:jobs" ]
}

RawMaterialDescription goods {
    key = "Grain"
    basicYield = 4
    educatedYield = 6
    cropSpacing = 2
    flags = 0x20
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
}

MapDescription map {
    placeOnAttach = true
}

WorkDescription jobs {
    maxWorkers = 1
    highestCount = 1
}
