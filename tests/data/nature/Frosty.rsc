# A plant that grows best at 60 F within 20 F, with no age limit and no seeds; it shades in two stages.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "nature/Frosty.rsc:resource", ref "nature/Frosty.rsc:growth", ref "nature/Frosty.rsc:model",
                     ref "nature/Frosty.rsc:map" ]
}

NaturalResourceDescription resource {
    product = ref "nature/Wood.rsc"
}

GrowthDescription growth {
    growthMonths = 1.0
    temperatureDependent = true
    bestTemperature = 60.0
    temperatureTolerance = 20.0
    soilFactorOther = -0.1
    twoStageShading = true
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
}

MapDescription map {
    placeOnAttach = true
}
