# An orchard tree bearing plums: grown in two years, so it bears from its third; its fruit ripens
# in three months at 65 F (within 35 F) and rots in frost. Lives about 30 years; felled for logs.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Nature/PlumTree.rsc:resource", ref "Template/Nature/PlumTree.rsc:growth", ref "Template/Nature/PlumTree.rsc:fruit", ref "Template/Nature/PlumTree.rsc:model", ref "Template/Nature/PlumTree.rsc:map", ref "Template/Nature/PlumTree.rsc:select",
                     ref "Template/Trade/Values.rsc:plumTrees" ]
}

NaturalResourceDescription resource {
    product = ref "Template/Goods/Logs.rsc"
    coverChance = 0.0
    workTime = 4.0
    harvestKind = 0
}

GrowthDescription growth {
    ageLimit = 15.0
    ageLimitTolerance = 2.0
    growthMonths = 24.0
    smallestScale = 0.2
}

FruitDescription fruit {
    ripeningMonths = 3.0
    bestTemperature = 65.0
    temperatureTolerance = 35.0
    fruit = ref "Template/Goods/Plums.rsc"
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/PlumTree.rsc" ] } ]
}

MapDescription map {
    layout = "x|"
    placeOnAttach = true
}

# Offered when an orchard chooses what to grow.
SelectDescription select {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "PlumTree"
    textTable = ref "Dialog/EntityText.rsc:selectable"
    nameKey = "Plum"
    category = 1
}
