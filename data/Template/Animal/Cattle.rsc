# Kept cattle: beef and hides when slaughtered. Lives 3 game years (give or take 0.6; a person's
# fifteen, give or take three), grown at 0.4, calves every 0.3 to 0.6 years when tended; needs 20
# cells of pasture.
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
    lifespan = 3
    lifespanTolerance = 0.6
    maturityAge = 0.4
    breedingPeriod = 0.3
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
