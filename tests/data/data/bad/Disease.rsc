Disease {
    stringTable = null
    nameKey = "Plague"
    spreadInterval = 1.0
    spreadChance = 2.0
    spreadRadius = 1.0
    caseWeight = 10.0
    lethalityDivisor = 0.0
}
