Disease fever {
    stringTable = ref "data/Strings.rsc:globalNames"
    nameKey = "Fever"
    spreadInterval = 0.5
    spreadChance = 0.25
    spreadRadius = 4.0
    caseWeight = 20.0
    lethalityDivisor = 4.0
}

# Every field at its default: a divisor of 0 never kills.
Disease mild {
    stringTable = null
    nameKey = ""
    spreadInterval = 1.0
    spreadChance = 0.0
    spreadRadius = 1.0
    caseWeight = 10.0
    lethalityDivisor = 0.0
}
