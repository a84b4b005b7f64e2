# A crop on one cell: its own ground entity.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "disaster/Wheat.rsc:model", ref "disaster/Wheat.rsc:map" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

MapDescription map {
    cellType = 2
    placeOnAttach = true
}
