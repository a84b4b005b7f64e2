# Boar herds of 2 to 5: rest 3 to 6 months in a range of 12 cells, grow every 6 months.
ComponentDescription {
    updateGroup = 3
    descriptions = [ ref "Template/Animal/BoarHerd.rsc:herd" ]
}

HerdDescription herd {
    animalKind = ref "Template/Animal/Boar.rsc"
    largestSize = 6
    smallestSize = 2
    restBase = 3
    restSpread = 3
    rangeSize = 12
    growthPeriod = 6
}
