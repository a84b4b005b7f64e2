# Deer herds of 4 to 9, up to 10 where the land is wild: rest 2 to 5 months in a range of 16 cells, grow every 6 months.
ComponentDescription {
    updateGroup = 3
    descriptions = [ ref "Template/Animal/DeerHerd.rsc:herd" ]
}

HerdDescription herd {
    animalKind = ref "Template/Animal/Deer.rsc"
    largestSize = 10
    smallestSize = 4
    restBase = 2
    restSpread = 3
    rangeSize = 16
    growthPeriod = 6
}
