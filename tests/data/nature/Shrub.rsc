# A shrub spawned under hosts: a growth time of two months, an age limit of 1.0, spawned within 2 cells.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "nature/Shrub.rsc:resource", ref "nature/Shrub.rsc:growth", ref "nature/Shrub.rsc:model",
                     ref "nature/Shrub.rsc:map" ]
}

NaturalResourceDescription resource {
    product = ref "nature/Wood.rsc"
}

GrowthDescription growth {
    ageLimit = 1.0
    growthMonths = 2.0
    seedingRadius = 2
    maxOccupiedNeighbours = 8
    maxSameNeighbours = 8
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
}

MapDescription map {
    placeOnAttach = true
}
