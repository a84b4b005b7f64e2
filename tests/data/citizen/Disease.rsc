# Two illnesses for the citizen tests: one that always kills untreated, one that never kills.
Disease deadly {
    stringTable = null  nameKey = "Deadly"
    spreadInterval = 1.0  spreadChance = 0.0  spreadRadius = 4.0  caseWeight = 10.0  lethalityDivisor = 1.0
}

Disease mild {
    stringTable = null  nameKey = "Mild"
    spreadInterval = 1.0  spreadChance = 0.0  spreadRadius = 4.0  caseWeight = 10.0  lethalityDivisor = 0.0
}

# One that passes to a neighbour at every spread, and one picked a fifth as often as "mild".
Disease catching {
    stringTable = null  nameKey = "Catching"
    spreadInterval = 1.0  spreadChance = 1.0  spreadRadius = 2.0  caseWeight = 10.0  lethalityDivisor = 0.0
}

Disease rare {
    stringTable = null  nameKey = "Rare"
    spreadInterval = 1.0  spreadChance = 0.0  spreadRadius = 2.0  caseWeight = 2.5  lethalityDivisor = 0.0
}
