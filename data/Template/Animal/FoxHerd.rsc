# Fox alone or in pairs, roaming far: rest 1 to 3 months in a range of 20 cells, grow every 12 months.
ComponentDescription {
    updateGroup = 3
    descriptions = [ ref "Template/Animal/FoxHerd.rsc:herd" ]
}

HerdDescription herd {
    animalKind = ref "Template/Animal/Fox.rsc"
    largestSize = 3
    smallestSize = 1
    restBase = 1
    restSpread = 2
    rangeSize = 20
    growthPeriod = 12
}
