# A stone outcrop on rough and hilly ground: cleared by laborers for stone.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Nature/StoneOutcrop.rsc:resource", ref "Template/Nature/StoneOutcrop.rsc:model", ref "Template/Nature/StoneOutcrop.rsc:map" ]
}

NaturalResourceDescription resource {
    product = ref "Template/Goods/Stone.rsc"
    coverNoiseA = 0.5
    coverNoiseB = 3.0
    coverScale = 16.0
    coverThreshold = 0.6
    coverChance = 0.2
    minHeight = 0.3
    maxHeight = 40.0
    minNormalZ = 0.6
    workTime = 8.0
    harvestKind = 1
    jitter = 0.1
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Rock.rsc" ] } ]
}

# Rough ground while it stands: walkable, but no seed takes it.
MapDescription map {
    cellType = 10
    placeOnAttach = true
}
