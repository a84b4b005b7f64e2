# A kept sheep: wool every few months on its pasture, mutton and hides when slaughtered. Lives 2.4
# game years (give or take 0.3; a person's twelve, give or take one and a half), grown at 0.2, lambs
# every 0.25 to 0.5 years when tended; needs 12 cells of pasture.
ComponentDescription {
    updateGroup = 1
    descriptions = [ ref "Template/Animal/Sheep.rsc:model", ref "Template/Animal/Sheep.rsc:character", ref "Template/Animal/Sheep.rsc:animal", ref "Template/Animal/Sheep.rsc:livestock",
                     ref "Template/Trade/Values.rsc:sheep", ref "Template/Animal/Sheep.rsc:select" ]
}

ModelDescription model {
    variants = [ { animationGroup = ref "Models/Animal/AnimalAnimations.rsc" meshes = [ ref "Models/Animal/Sheep.rsc" ] } ]
}

CharacterDescription character {
    radius = 0.45
}

AnimalDescription animal {
    products = [ ref "Template/Goods/Mutton.rsc", ref "Template/Goods/Hides.rsc" ]
    windowSize = 5
    pastureArea = 12
    # A start's sheep, up to a year old, outlive their first year in the town (2.1 at the least).
    lifespan = 2.4
    lifespanTolerance = 0.3
    maturityAge = 0.2
    breedingPeriod = 0.25
}

LivestockDescription livestock {
    product = ref "Template/Goods/Wool.rsc"
    productionMonths = 3.2
}

# Picked for a pasture, and brought by the drover.
SelectDescription select {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Sheep"
    textTable = ref "Dialog/TradeText.rsc"
    nameKey = "Sheep"
    category = 2
}
