# A herd of frail deer, otherwise like wild/Herd.rsc.
ComponentDescription {
    updateGroup = 3
    descriptions = [ ref "wild/FrailHerd.rsc:herd" ]
}

HerdDescription herd {
    animalKind = ref "wild/FrailDeer.rsc"
    largestSize = 10
    smallestSize = 2
    restBase = 1.0
    restSpread = 2.0
    rangeSize = 12
    growthPeriod = 6.0
}
