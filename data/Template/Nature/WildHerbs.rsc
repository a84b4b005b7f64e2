# Wild herbs: grow in a summer, picked by herbalists and gatherers, killed by hard frost and
# brought back by seed and by the old oaks.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Nature/WildHerbs.rsc:resource", ref "Template/Nature/WildHerbs.rsc:growth", ref "Template/Nature/WildHerbs.rsc:model", ref "Template/Nature/WildHerbs.rsc:map" ]
}

NaturalResourceDescription resource {
    product = ref "Template/Goods/Herbs.rsc"
    coverNoiseA = 0.5
    coverNoiseB = 3.0
    coverScale = 14.0
    coverThreshold = 0.65
    coverChance = 0.05
    minHeight = -0.2
    maxHeight = 6.0
    minNormalZ = 0.9
    workTime = 2.0
    harvestKind = 3
    jitter = 0.3
}

GrowthDescription growth {
    ageLimit = 5.0
    ageLimitTolerance = 1.0
    growthMonths = 4.0
    temperatureDependent = true
    bestTemperature = 62.0
    temperatureTolerance = 48.0
    seeds = true
    seedingRadius = 3
    seedingMonths = 3
    seedingOdds = 4
    seedingGrowth = 1.0
    maxOccupiedNeighbours = 4
    maxSameNeighbours = 3
    smallestScale = 0.3
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/WildHerbs.rsc" ] } ]
}

# A plant keeps its cell's own type (open land stays open for seeds).
MapDescription map {
    layout = "x|"
    placeOnAttach = true
}
