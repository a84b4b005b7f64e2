# Goods: Hides, as a pile lying on the ground that offers its pickup.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "wild/Hides.rsc:goods", ref "wild/Hides.rsc:model", ref "wild/Hides.rsc:map",
                     ref "wild/Hides.rsc:jobs" ]
}

RawMaterialDescription goods {
    key = "Hides"
    basicYield = 2
    educatedYield = 3
    spacePerUnit = 2
    flags = 0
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
