# Goods: Fish, as a pile lying on the ground that offers its pickup.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "wild/Fish.rsc:goods", ref "wild/Fish.rsc:model", ref "wild/Fish.rsc:map",
                     ref "wild/Fish.rsc:jobs" ]
}

RawMaterialDescription goods {
    key = "Fish"
    basicYield = 2
    educatedYield = 3
    spacePerUnit = 1
    flags = 32
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

MapDescription map {
    placeOnAttach = true
}

WorkDescription jobs {
    maxWorkers = 1
}
