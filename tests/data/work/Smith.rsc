# A smith: works only at his own work place.
Profession {
    stringTable = null  spriteSheet = null
    nameKey = "Smith"  tooltipKey = ""  thirdKey = ""
    sortOrder = 1  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}
