# A deer herd for the herd tests: 2 to 10 animals, ranges of 12 cells, a growth check every
# 6 months.
ComponentDescription {
    updateGroup = 3
    descriptions = [ ref "wild/Herd.rsc:herd" ]
}

HerdDescription herd {
    animalKind = ref "wild/HerdDeer.rsc"
    largestSize = 10
    smallestSize = 2
    restBase = 1.0
    restSpread = 2.0
    rangeSize = 12
    growthPeriod = 6.0
}
