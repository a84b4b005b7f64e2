# A natural resource with two looks of two meshes each; its cover comes from the test.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "citizen/Tree.rsc:model" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null null ] } { animationGroup = null meshes = [ null null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}
