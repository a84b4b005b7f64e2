# The pox spreads slowly and is the deadliest.
Disease {
    stringTable = ref "Dialog/StringTable.rsc:diseases"  nameKey = "Pox"
    spreadInterval = 2.0  spreadChance = 0.15  spreadRadius = 3.0  lethalityDivisor = 4.0
}
