# Two illnesses for the citizen tests: one that always kills untreated, one that never kills.
Disease deadly {
    stringTable = null  nameKey = "Deadly"
    spreadInterval = 1.0  spreadChance = 0.0  spreadRadius = 4.0  caseWeight = 10.0  lethalityDivisor = 1.0
}

Disease mild {
    stringTable = null  nameKey = "Mild"
    spreadInterval = 1.0  spreadChance = 0.0  spreadRadius = 4.0  caseWeight = 10.0  lethalityDivisor = 0.0
}
