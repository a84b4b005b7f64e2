# A wild fox: roams the land; a hunter who takes one brings nothing home. Lives 1.2 game years (give
# or take 0.2; a person's six, give or take one), grown at 0.2.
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
    lifespan = 1.2
    lifespanTolerance = 0.2
    maturityAge = 0.2
}

WildAnimalDescription wild {
}
