# A kept animal: no herd, breeds when its pasture lets it.
ComponentDescription {
    updateGroup = 1
    descriptions = [ ref "wild/Sheep.rsc:model", ref "wild/Sheep.rsc:character", ref "wild/Sheep.rsc:animal" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

CharacterDescription character {
    radius = 0.4
}

AnimalDescription animal {
    windowSize = 5
    lifespan = 10.0
    maturityAge = 2.0
    breedingPeriod = 0.5
}
