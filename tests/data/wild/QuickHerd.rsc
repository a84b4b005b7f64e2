# A restless herd of walking deer: it rests a quarter of a minute or so, ranges over 10 cells and
# checks its growth every half month.
ComponentDescription {
    updateGroup = 3
    descriptions = [ ref "wild/QuickHerd.rsc:herd" ]
}

HerdDescription herd {
    animalKind = ref "wild/WalkingDeer.rsc"
    largestSize = 8
    smallestSize = 3
    restBase = 0.05
    restSpread = 0.05
    rangeSize = 10
    growthPeriod = 0.5
}
