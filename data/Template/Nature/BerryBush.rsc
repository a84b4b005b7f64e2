# A berry bush: grown in a year, picked by gatherers for berries, lives about six years.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Nature/BerryBush.rsc:resource", ref "Template/Nature/BerryBush.rsc:growth", ref "Template/Nature/BerryBush.rsc:model", ref "Template/Nature/BerryBush.rsc:map" ]
}

NaturalResourceDescription resource {
    product = ref "Template/Goods/Berries.rsc"
    coverNoiseA = 0.5
    coverNoiseB = 3.0
    coverScale = 12.0
    coverThreshold = 0.6
    coverChance = 0.08
    minHeight = -0.2
    maxHeight = 6.0
    minNormalZ = 0.9
    # Picked clean, slowly: a gatherer spends three days on one.
    workTime = 30.0
    harvestKind = 3
    profession = ref "Game/Profession/Profession.rsc:gatherer"
    jitter = 0.25
}

GrowthDescription growth {
    ageLimit = 6.0
    ageLimitTolerance = 1.0
    growthMonths = 12.0
    seeds = true
    seedingRadius = 3
    seedingMonths = 6
    seedingOdds = 4
    seedingGrowth = 1.0
    maxOccupiedNeighbours = 3
    maxSameNeighbours = 2
    smallestScale = 0.2
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/BerryBush.rsc" ] } ]
}

# A plant keeps its cell's own type (open land stays open for seeds).
MapDescription map {
    layout = "x|"
    placeOnAttach = true
}
