# An oak: slow to grow (eight years), felled for logs, dies of age after about sixty years.
# Old oaks shade mushrooms and herbs around their roots.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Nature/Oak.rsc:resource", ref "Template/Nature/Oak.rsc:growth", ref "Template/Nature/Oak.rsc:model", ref "Template/Nature/Oak.rsc:map", ref "Template/Nature/Oak.rsc:spawn" ]
}

NaturalResourceDescription resource {
    product = ref "Template/Goods/Logs.rsc"
    coverNoiseA = 0.5
    coverScale = 28.0
    coverThreshold = 0.55
    coverChance = 0.3
    minHeight = -0.2
    maxHeight = 8.0
    minNormalZ = 0.85
    workTime = 6.0
    harvestKind = 0
    jitter = 0.2
}

GrowthDescription growth {
    ageLimit = 7.5
    ageLimitTolerance = 1.0
    growthMonths = 96.0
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
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Oak.rsc" ] } ]
}

# A plant keeps its cell's own type (open land stays open for seeds).
MapDescription map {
    layout = "x|"
    placeOnAttach = true
}

SpawnDescription spawn {
    entries = [
        { kind = ref "Template/Nature/MushroomPatch.rsc" lowestGrowth = 2.0 highestGrowth = 8.0 }
        { kind = ref "Template/Nature/WildHerbs.rsc" lowestGrowth = 1.5 highestGrowth = 8.0 }
    ]
}
