# A birch: quick to grow (five years) and to spread, felled for logs, dies of age after about forty.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Nature/Birch.rsc:resource", ref "Template/Nature/Birch.rsc:growth", ref "Template/Nature/Birch.rsc:model", ref "Template/Nature/Birch.rsc:map" ]
}

NaturalResourceDescription resource {
    product = ref "Template/Goods/Logs.rsc"
    coverNoiseA = 0.5
    coverScale = 20.0
    coverThreshold = 0.6
    coverChance = 0.25
    minHeight = -0.2
    maxHeight = 8.0
    minNormalZ = 0.85
    workTime = 4.0
    harvestKind = 0
    jitter = 0.2
}

GrowthDescription growth {
    ageLimit = 8.0
    ageLimitTolerance = 1.0
    growthMonths = 60.0
    soilFactorSame = 0.95
    soilFactorOther = 1.0
    seeds = true
    seedingRadius = 5
    seedingMonths = 12
    seedingOdds = 2
    seedingGrowth = 1.0
    maxOccupiedNeighbours = 4
    maxSameNeighbours = 3
    smallestScale = 0.1
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Birch.rsc" ] } ]
}

# A plant keeps its cell's own type (open land stays open for seeds).
MapDescription map {
    layout = "x|"
    placeOnAttach = true
}
