# A citizen with a place in the world, for the schools.
ComponentDescription {
    updateGroup = 0
    descriptions = [ ref "citizen/Pupil.rsc:model", ref "town/Citizen.rsc:citizen" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}
