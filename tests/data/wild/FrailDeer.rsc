# Deer whose own lifespans spread wide around a short one: a herd filled with them at random
# ages has some born past their end, who die the moment they join the world.
ComponentDescription {
    updateGroup = 1
    descriptions = [ ref "wild/FrailDeer.rsc:model", ref "wild/FrailDeer.rsc:character",
                     ref "wild/FrailDeer.rsc:animal", ref "wild/FrailDeer.rsc:wild" ]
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
    windowSize = 5
    lifespan = 1.0
    lifespanTolerance = 0.9
    maturityAge = 0.5
    breedingPeriod = 0.5
}

WildAnimalDescription wild {
}
