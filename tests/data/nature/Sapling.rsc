# A tree that grows 1.0 a month, dies of age between growth 2.5 and 3.5 and seeds within 2 cells
# once a month when past growth 0.5. Two looks of two meshes each.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "nature/Sapling.rsc:resource", ref "nature/Sapling.rsc:growth", ref "nature/Sapling.rsc:model",
                     ref "nature/Sapling.rsc:map" ]
}

NaturalResourceDescription resource {
    product = ref "nature/Wood.rsc"
    harvestKind = 0
    jitter = 0.25
}

GrowthDescription growth {
    ageLimit = 3.0
    ageLimitTolerance = 0.5
    growthMonths = 1.0
    soilFactorSame = 0.5
    soilFactorOther = 1.0
    seeds = true
    seedingRadius = 2
    seedingMonths = 1
    seedingGrowth = 0.5
    smallestScale = 0.1
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null null ] } { animationGroup = null meshes = [ null null ] } ]
}

MapDescription map {
    placeOnAttach = true
}
