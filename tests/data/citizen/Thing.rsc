# Something that stands at a point and is worked at: a tree, an animal, a fishing hut.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "citizen/Thing.rsc:model" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}
