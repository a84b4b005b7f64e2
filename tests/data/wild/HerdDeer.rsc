# The deer of the test herds: like wild/Deer.rsc, but every one lives exactly its kind's lifespan,
# so a herd filled at random ages never has one born past its end and the growth counts hold.
ComponentDescription {
    updateGroup = 1
    descriptions = [ ref "wild/HerdDeer.rsc:model", ref "wild/HerdDeer.rsc:character", ref "wild/HerdDeer.rsc:animal",
                     ref "wild/HerdDeer.rsc:wild" ]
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
    lifespanTolerance = 0.0
    maturityAge = 1.0
    breedingPeriod = 0.5
}

WildAnimalDescription wild {
}
