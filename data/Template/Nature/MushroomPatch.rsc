# A patch of mushrooms: springs up in a few months in the shade of old oaks, picked by gatherers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Nature/MushroomPatch.rsc:resource", ref "Template/Nature/MushroomPatch.rsc:growth", ref "Template/Nature/MushroomPatch.rsc:model", ref "Template/Nature/MushroomPatch.rsc:map" ]
}

NaturalResourceDescription resource {
    product = ref "Template/Goods/Mushrooms.rsc"
    coverNoiseA = 0.5
    coverNoiseB = 3.0
    coverScale = 10.0
    coverThreshold = 0.7
    coverChance = 0.03
    minHeight = -0.2
    maxHeight = 6.0
    minNormalZ = 0.9
    # Picked clean, slowly: a gatherer spends three days on one.
    workTime = 30.0
    harvestKind = 3
    profession = ref "Game/Profession/Profession.rsc:gatherer"
    jitter = 0.3
}

GrowthDescription growth {
    ageLimit = 4.0
    ageLimitTolerance = 1.0
    growthMonths = 3.0
    temperatureDependent = true
    bestTemperature = 55.0
    temperatureTolerance = 35.0
    # It does not seed itself: an old oak's spawn reads these, setting a patch within 2 cells of the
    # tree on one try in three.
    seedingRadius = 2
    seedingOdds = 3
    maxOccupiedNeighbours = 6
    maxSameNeighbours = 3
    smallestScale = 0.3
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/MushroomPatch.rsc" ] } ]
}

# A plant keeps its cell's own type (open land stays open for seeds).
MapDescription map {
    layout = "x|"
    placeOnAttach = true
}
