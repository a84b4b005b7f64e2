# A laborer: takes any of the town's jobs, wherever they are.
Profession {
    stringTable = null  spriteSheet = null
    nameKey = "Laborer"  tooltipKey = ""  thirdKey = ""
    sortOrder = 0  roaming = true  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}
