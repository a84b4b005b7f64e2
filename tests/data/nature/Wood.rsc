# Goods for the nature tests: the kind and its pile, 10 units a grown tree (15 skilled).
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "nature/Wood.rsc:goods", ref "nature/Wood.rsc:model", ref "nature/Wood.rsc:map", ref "nature/Wood.rsc:jobs" ]
}

RawMaterialDescription goods {
    key = "Wood"
    basicYield = 10
    educatedYield = 15
    spacePerUnit = 4
    flags = 0x400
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
