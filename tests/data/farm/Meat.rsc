# What a slaughtered sheep gives.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "farm/Meat.rsc:goods", ref "farm/Meat.rsc:model", ref "farm/Meat.rsc:map", ref "farm/Meat.rsc:jobs" ]
}

RawMaterialDescription goods {
    key = "Meat"
    basicYield = 4
    educatedYield = 6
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
