# A wild fox: roams the land; a hunter who takes one brings nothing home. Lives 6 years (give or take 1), grown at 1.
ComponentDescription {
    updateGroup = 1
    descriptions = [ ref "Template/Animal/Fox.rsc:model", ref "Template/Animal/Fox.rsc:character", ref "Template/Animal/Fox.rsc:animal", ref "Template/Animal/Fox.rsc:wild" ]
}

ModelDescription model {
    variants = [ { animationGroup = ref "Models/Animal/AnimalAnimations.rsc" meshes = [ ref "Models/Animal/Fox.rsc" ] } ]
}

CharacterDescription character {
    radius = 0.3
}

AnimalDescription animal {
    windowSize = 8
    lifespan = 6
    lifespanTolerance = 1
    maturityAge = 1
}

WildAnimalDescription wild {
}
