# Goods: Venison, as a pile lying on the ground that offers its pickup.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "wild/Venison.rsc:goods", ref "wild/Venison.rsc:model", ref "wild/Venison.rsc:map",
                     ref "wild/Venison.rsc:jobs" ]
}

RawMaterialDescription goods {
    key = "Venison"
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
