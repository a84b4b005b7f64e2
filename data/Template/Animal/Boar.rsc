# A wild boar: hunted for meat and hides. Lives 1.6 game years (give or take 0.4; a person's eight,
# give or take two), grown at 0.2.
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
    lifespan = 1.6
    lifespanTolerance = 0.4
    maturityAge = 0.2
}

WildAnimalDescription wild {
}
