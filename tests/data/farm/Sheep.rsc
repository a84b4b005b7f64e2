# A kept sheep: 3 wool a month on its pasture, meat when slaughtered; grown at 1 year, needs 4 cells.
ComponentDescription {
    updateGroup = 1
    descriptions = [ ref "farm/Sheep.rsc:model", ref "farm/Sheep.rsc:character", ref "farm/Sheep.rsc:animal",
                     ref "farm/Sheep.rsc:livestock" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
}

CharacterDescription character {
    radius = 0.4
}

AnimalDescription animal {
    products = [ ref "farm/Meat.rsc" ]
    lifespan = 12.0
    maturityAge = 1.0
    breedingPeriod = 0.5
}

LivestockDescription livestock {
    product = ref "farm/Wool.rsc"
    productionMonths = 1.0
}
