# A carter: works at his own work place first, then wherever his trade is wanted.
Profession {
    stringTable = null  spriteSheet = null
    nameKey = "Carter"  tooltipKey = ""  thirdKey = ""
    sortOrder = 2  roaming = true  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}
