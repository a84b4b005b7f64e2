# A wild animal as hunters see one: a walking body with a marker component hunters look for.
ComponentDescription {
    updateGroup = 1
    descriptions = [ ref "citizen/WildAnimal.rsc:model", ref "citizen/WildAnimal.rsc:character",
                     ref "citizen/WildAnimal.rsc:wild" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

CharacterDescription character {
    radius = 0.5
}

WildMarkerDescription wild {
}
