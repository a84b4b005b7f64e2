# Kept cattle: beef and hides when slaughtered. Lives 15 years (give or take 3), grown at 2,
# calves once a year; needs 20 cells of pasture.
ComponentDescription {
    updateGroup = 1
    descriptions = [ ref "Template/Animal/Cattle.rsc:model", ref "Template/Animal/Cattle.rsc:character", ref "Template/Animal/Cattle.rsc:animal", ref "Template/Animal/Cattle.rsc:livestock",
                     ref "Template/Trade/Values.rsc:cattle", ref "Template/Animal/Cattle.rsc:select" ]
}

ModelDescription model {
    variants = [ { animationGroup = ref "Models/Animal/AnimalAnimations.rsc" meshes = [ ref "Models/Animal/Cattle.rsc" ] } ]
}

CharacterDescription character {
    radius = 0.6
}

AnimalDescription animal {
    products = [ ref "Template/Goods/Beef.rsc", ref "Template/Goods/Beef.rsc", ref "Template/Goods/Hides.rsc" ]
    windowSize = 5
    pastureArea = 20
    lifespan = 15
    lifespanTolerance = 3
    maturityAge = 2.0
    breedingPeriod = 1.0
}

# Gives nothing while it lives.
LivestockDescription livestock {
}

# Picked for a pasture, and brought by the drover.
SelectDescription select {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Cattle"
    textTable = ref "Dialog/TradeText.rsc"
    nameKey = "Cattle"
    category = 2
}
