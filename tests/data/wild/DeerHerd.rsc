# Deer herds: 4 to 9 animals resting one to three months in a range of 12 cells.
ComponentDescription {
    updateGroup = 3
    descriptions = [ ref "wild/DeerHerd.rsc:herd" ]
}

HerdDescription herd {
    animalKind = ref "wild/HerdDeer.rsc"
    largestSize = 9
    smallestSize = 4
    restBase = 1.0
    restSpread = 2.0
    rangeSize = 12
    growthPeriod = 6.0
}
