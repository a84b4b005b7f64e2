# A cold spreads fast and almost never kills (1 case in 200 untreated).
Disease {
    stringTable = ref "Dialog/StringTable.rsc:diseases"  nameKey = "Cold"
    spreadInterval = 0.5  spreadChance = 0.3  spreadRadius = 4.0  caseWeight = 50.0  lethalityDivisor = 200.0
}
