# An animal: a model somewhere on a pasture.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "disaster/Sheep.rsc:model" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}
