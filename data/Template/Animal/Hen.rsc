# A kept hen: eggs every two months on its pasture. Lives 2.3 game years (give or take 0.2; a
# person's eleven and a half, give or take one), grown at 0.1, hatches chicks every 0.15 to 0.3
# years when tended; needs 4 cells of pasture.
ComponentDescription {
    updateGroup = 1
    descriptions = [ ref "Template/Animal/Hen.rsc:model", ref "Template/Animal/Hen.rsc:character", ref "Template/Animal/Hen.rsc:animal", ref "Template/Animal/Hen.rsc:livestock",
                     ref "Template/Trade/Values.rsc:hens", ref "Template/Animal/Hen.rsc:select" ]
}

ModelDescription model {
    variants = [ { animationGroup = ref "Models/Animal/AnimalAnimations.rsc" meshes = [ ref "Models/Animal/Hen.rsc" ] } ]
}

CharacterDescription character {
    radius = 0.2
}

AnimalDescription animal {
    products = [ ref "Template/Goods/Eggs.rsc" ]
    windowSize = 5
    pastureArea = 4
    # A start's hens are up to a year old and breed only once penned: they outlive their first
    # year in the town (2.1 at the least), which is the player's time to fence them.
    lifespan = 2.3
    lifespanTolerance = 0.2
    maturityAge = 0.1
    breedingPeriod = 0.15
}

LivestockDescription livestock {
    product = ref "Template/Goods/Eggs.rsc"
    productionMonths = 2.0
}

# Picked for a pasture, and brought by the drover.
SelectDescription select {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Hen"
    textTable = ref "Dialog/TradeText.rsc"
    nameKey = "Hens"
    category = 2
}
