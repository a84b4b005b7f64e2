# A wild deer: hunted for venison and hides. Lives 10 years (give or take 2), grown at 1.5.
ComponentDescription {
    updateGroup = 1
    descriptions = [ ref "Template/Animal/Deer.rsc:model", ref "Template/Animal/Deer.rsc:character", ref "Template/Animal/Deer.rsc:animal", ref "Template/Animal/Deer.rsc:wild" ]
}

ModelDescription model {
    variants = [ { animationGroup = ref "Models/Animal/AnimalAnimations.rsc" meshes = [ ref "Models/Animal/Deer.rsc" ] } ]
}

CharacterDescription character {
    radius = 0.45
}

AnimalDescription animal {
    products = [ ref "Template/Goods/Venison.rsc", ref "Template/Goods/Venison.rsc", ref "Template/Goods/Hides.rsc" ]
    windowSize = 6
    lifespan = 10
    lifespanTolerance = 2
    maturityAge = 1.5
}

WildAnimalDescription wild {
}
