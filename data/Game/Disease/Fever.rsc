# Fever.
Disease {
    stringTable = ref "Dialog/StringTable.rsc:diseases"  nameKey = "Fever"
    spreadChance = 0.2  spreadRadius = 4.0  caseWeight = 25.0  lethalityDivisor = 12.0
}
