# Someone who walks: a model with the walk, nothing else.
ComponentDescription {
    updateGroup = 0
    descriptions = [ ref "integration/Walker.rsc:model" ]
}

ModelDescription model {
    variants = [ { animationGroup = ref "integration/Looks.rsc:moves" meshes = [ ref "integration/Looks.rsc:walker" ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}
