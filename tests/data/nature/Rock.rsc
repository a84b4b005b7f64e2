# A rock: drops wood here (the goods do not matter), does not grow, and falls when struck.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "nature/Rock.rsc:resource", ref "nature/Rock.rsc:model", ref "nature/Rock.rsc:map" ]
}

NaturalResourceDescription resource {
    product = ref "nature/Wood.rsc"
    hasFallAnimation = true
    workTime = 8.0
    animateTime = 2.5
    harvestKind = 1
    profession = ref "nature/Trade.rsc"
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
}

MapDescription map {
    placeOnAttach = true
}
