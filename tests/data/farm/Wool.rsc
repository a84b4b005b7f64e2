# What a sheep gives: 3 units a batch.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "farm/Wool.rsc:goods", ref "farm/Wool.rsc:model", ref "farm/Wool.rsc:map", ref "farm/Wool.rsc:jobs" ]
}

RawMaterialDescription goods {
    key = "Wool"
    basicYield = 3
    educatedYield = 3
    flags = 0x10000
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
