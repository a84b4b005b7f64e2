# A crop grown in four months at 65 F (within 30 F); frost kills it.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "farm/Crop.rsc:resource", ref "farm/Crop.rsc:growth", ref "farm/Crop.rsc:model",
                     ref "farm/Crop.rsc:map" ]
}

NaturalResourceDescription resource {
    product = ref "farm/Grain.rsc"
    harvestKind = 4
}

GrowthDescription growth {
    growthMonths = 4.0
    temperatureDependent = true
    bestTemperature = 65.0
    temperatureTolerance = 30.0
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
}

MapDescription map {
    placeOnAttach = true
}
