# A field crop of wheat. Sown at 33 F or above, grown in 4 months at its best
# (65 F, within 35 F); frost kills it. Picked by farmers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Crop/Wheat.rsc:resource", ref "Template/Crop/Wheat.rsc:growth", ref "Template/Crop/Wheat.rsc:model", ref "Template/Crop/Wheat.rsc:map", ref "Template/Crop/Wheat.rsc:select" ]
}

NaturalResourceDescription resource {
    product = ref "Template/Goods/Wheat.rsc"
    coverChance = 0.0
    workTime = 2.0
    harvestKind = 4
    profession = ref "Game/Profession/Profession.rsc:farmer"
}

GrowthDescription growth {
    growthMonths = 4.0
    temperatureDependent = true
    bestTemperature = 65.0
    temperatureTolerance = 35.0
    smallestScale = 0.1
    twoStageShading = true
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Crop/Wheat.rsc" ] } ]
}

# A crop keeps its cell's own type.
MapDescription map {
    layout = "x|"
    placeOnAttach = true
}

# Offered when a field chooses what to grow.
SelectDescription select {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Wheat"
    textTable = ref "Dialog/EntityText.rsc:selectable"
    nameKey = "Wheat"
}
