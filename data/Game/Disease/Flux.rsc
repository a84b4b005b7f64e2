# The flux spreads widest.
Disease {
    stringTable = ref "Dialog/StringTable.rsc:diseases"  nameKey = "Flux"
    spreadChance = 0.25  spreadRadius = 6.0  caseWeight = 15.0  lethalityDivisor = 8.0
}
