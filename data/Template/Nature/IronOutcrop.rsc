# An iron outcrop, rarer than stone and higher up: cleared by laborers for iron.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Nature/IronOutcrop.rsc:resource", ref "Template/Nature/IronOutcrop.rsc:model", ref "Template/Nature/IronOutcrop.rsc:map" ]
}

NaturalResourceDescription resource {
    product = ref "Template/Goods/Iron.rsc"
    coverNoiseA = 0.5
    coverNoiseB = 3.0
    coverScale = 18.0
    coverThreshold = 0.68
    coverChance = 0.12
    minHeight = 1.0
    maxHeight = 40.0
    minNormalZ = 0.6
    workTime = 10.0
    harvestKind = 1
    jitter = 0.1
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/IronOutcrop.rsc" ] } ]
}

# Rough ground while it stands: walkable, but no seed takes it.
MapDescription map {
    cellType = 10
    placeOnAttach = true
}
