# A fruit tree whose fruit ripens in one month at 60 F (within 20 F).
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "nature/FruitTree.rsc:resource", ref "nature/FruitTree.rsc:fruit", ref "nature/FruitTree.rsc:model",
                     ref "nature/FruitTree.rsc:map" ]
}

NaturalResourceDescription resource {
    product = ref "nature/Wood.rsc"
}

FruitDescription fruit {
    ripeningMonths = 1.0
    bestTemperature = 60.0
    temperatureTolerance = 20.0
    fruit = ref "nature/Wood.rsc"
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
}

MapDescription map {
    placeOnAttach = true
}
