# A host tree that spawns shrubs while its growth lies between 1.0 and 3.0.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "nature/Host.rsc:resource", ref "nature/Host.rsc:model", ref "nature/Host.rsc:map",
                     ref "nature/Host.rsc:spawn" ]
}

NaturalResourceDescription resource {
    product = ref "nature/Wood.rsc"
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
}

MapDescription map {
    placeOnAttach = true
}

SpawnDescription spawn {
    entries = [ { kind = ref "nature/Shrub.rsc" lowestGrowth = 1.0 highestGrowth = 3.0 } ]
}
