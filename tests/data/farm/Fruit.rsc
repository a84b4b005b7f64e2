# Fruit: 12 units a tree.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "farm/Fruit.rsc:goods", ref "farm/Fruit.rsc:model", ref "farm/Fruit.rsc:map", ref "farm/Fruit.rsc:jobs" ]
}

RawMaterialDescription goods {
    key = "Fruit"
    basicYield = 12
    educatedYield = 12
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
