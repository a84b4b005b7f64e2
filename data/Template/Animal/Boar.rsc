# A wild boar: hunted for meat and hides. Lives 8 years (give or take 2), grown at 1.
ComponentDescription {
    updateGroup = 1
    descriptions = [ ref "Template/Animal/Boar.rsc:model", ref "Template/Animal/Boar.rsc:character", ref "Template/Animal/Boar.rsc:animal", ref "Template/Animal/Boar.rsc:wild" ]
}

ModelDescription model {
    variants = [ { animationGroup = ref "Models/Animal/AnimalAnimations.rsc" meshes = [ ref "Models/Animal/Boar.rsc" ] } ]
}

CharacterDescription character {
    radius = 0.45
}

AnimalDescription animal {
    products = [ ref "Template/Goods/Venison.rsc", ref "Template/Goods/Hides.rsc" ]
    windowSize = 5
    lifespan = 8
    lifespanTolerance = 2
    maturityAge = 1
}

WildAnimalDescription wild {
}
