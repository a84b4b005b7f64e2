# A pine: grown in six years, felled for logs, dies of age after about fifty years. Pines of
# damp hollows grow darker; old pines shelter berry bushes.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Nature/Pine.rsc:resource", ref "Template/Nature/Pine.rsc:growth", ref "Template/Nature/Pine.rsc:model", ref "Template/Nature/Pine.rsc:map", ref "Template/Nature/Pine.rsc:spawn" ]
}

NaturalResourceDescription resource {
    product = ref "Template/Goods/Logs.rsc"
    coverNoiseA = 0.5
    coverScale = 24.0
    coverThreshold = 0.55
    coverChance = 0.35
    variantByNoise = true
    variantNoiseA = 0.5
    variantNoiseB = 3.0
    variantScale = 20.0
    variantThreshold = 0.6
    variantRandomness = 6
    minHeight = -0.2
    maxHeight = 12.0
    minNormalZ = 0.8
    workTime = 5.0
    harvestKind = 0
    jitter = 0.2
}

GrowthDescription growth {
    ageLimit = 8.3
    ageLimitTolerance = 1.0
    growthMonths = 72.0
    soilFactorSame = 0.95
    soilFactorOther = 1.0
    seeds = true
    seedingRadius = 4
    seedingMonths = 12
    seedingOdds = 3
    seedingGrowth = 1.0
    maxOccupiedNeighbours = 4
    maxSameNeighbours = 3
    smallestScale = 0.1
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Pine.rsc" ] }
                 { animationGroup = null meshes = [ ref "Models/Scene/Pine.rsc:dark" ] } ]
}

# A plant keeps its cell's own type (open land stays open for seeds).
MapDescription map {
    layout = "x|"
    placeOnAttach = true
}

SpawnDescription spawn {
    entries = [
        { kind = ref "Template/Nature/BerryBush.rsc" lowestGrowth = 1.5 highestGrowth = 9.0 }
    ]
}
