# A fruit tree grown in ten months whatever the weather; its fruit ripens in two months at 65 F
# (within 30 F) and rots in frost.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "farm/FruitTree.rsc:resource", ref "farm/FruitTree.rsc:growth", ref "farm/FruitTree.rsc:fruit",
                     ref "farm/FruitTree.rsc:model", ref "farm/FruitTree.rsc:map" ]
}

NaturalResourceDescription resource {
    product = ref "farm/Grain.rsc"
    harvestKind = 0
}

GrowthDescription growth {
    growthMonths = 10.0
}

FruitDescription fruit {
    ripeningMonths = 2.0
    bestTemperature = 65.0
    temperatureTolerance = 30.0
    fruit = ref "farm/Fruit.rsc"
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
}

MapDescription map {
    placeOnAttach = true
}
