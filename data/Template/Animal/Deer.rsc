# A wild deer: hunted for venison and hides. Lives 2 game years (give or take 0.4; a person's ten,
# give or take two), grown at 0.3.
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
    lifespan = 2
    lifespanTolerance = 0.4
    maturityAge = 0.3
}

WildAnimalDescription wild {
}
