# The laborers and one trade for the citizen tests.
Profession laborer {
    stringTable = null  spriteSheet = null  nameKey = "Laborer"  tooltipKey = ""  thirdKey = ""
    sortOrder = 0  roaming = false  diseaseProofAtWork = false  firstFactor = 1.0  secondFactor = 1.0
    carryCapacity = 20  listed = true
}

Profession smith {
    stringTable = null  spriteSheet = null  nameKey = "Smith"  tooltipKey = ""  thirdKey = ""
    sortOrder = 1  roaming = false  diseaseProofAtWork = false  firstFactor = 1.0  secondFactor = 1.0
    carryCapacity = 20  listed = true
}
