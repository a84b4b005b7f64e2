# A wild deer: a walking body, its animal part (venison and hides when butchered) and the mark
# that it belongs to a herd.
ComponentDescription {
    updateGroup = 1
    descriptions = [ ref "wild/Deer.rsc:model", ref "wild/Deer.rsc:character", ref "wild/Deer.rsc:animal",
                     ref "wild/Deer.rsc:wild" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null, null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

CharacterDescription character {
    radius = 0.4
}

AnimalDescription animal {
    products = [ ref "wild/Venison.rsc", ref "wild/Hides.rsc" ]
    windowSize = 5
    lifespan = 4.0
    lifespanTolerance = 1.0
    maturityAge = 1.0
    breedingPeriod = 0.5
}

WildAnimalDescription wild {
}
