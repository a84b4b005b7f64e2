# Professions: two share a sort order (their display order then follows their load order).
Profession {
    stringTable = null
    spriteSheet = null
    nameKey = ""
    tooltipKey = ""
    thirdKey = ""
    sortOrder = 0
    roaming = false
    diseaseProofAtWork = false
    firstFactor = 1.0
    secondFactor = 1.0
    carryCapacity = 100
    listed = true
}

Profession laborer {
    stringTable = ref "data/Strings.rsc:globalNames"
    spriteSheet = null
    nameKey = "Laborer"
    tooltipKey = "LaborerTip"
    thirdKey = ""
    sortOrder = 5
    roaming = true
    diseaseProofAtWork = false
    firstFactor = 1.5
    secondFactor = 0.5
    carryCapacity = 150
    listed = true
}

Profession builder {
    stringTable = null
    spriteSheet = null
    nameKey = "Builder"
    tooltipKey = ""
    thirdKey = ""
    sortOrder = 2
    roaming = false
    diseaseProofAtWork = true
    firstFactor = 1.0
    secondFactor = 1.0
    carryCapacity = 100
    listed = true
}

Profession healer {
    stringTable = null
    spriteSheet = null
    nameKey = "Healer"
    tooltipKey = ""
    thirdKey = ""
    sortOrder = 2
    roaming = false
    diseaseProofAtWork = true
    firstFactor = 1.0
    secondFactor = 1.0
    carryCapacity = 50
    listed = true
}

Profession child {
    stringTable = null
    spriteSheet = null
    nameKey = "Child"
    tooltipKey = ""
    thirdKey = ""
    sortOrder = 1
    roaming = false
    diseaseProofAtWork = false
    firstFactor = 1.0
    secondFactor = 1.0
    carryCapacity = 0
    listed = false
}

ProfessionList roles {
    general = ref "data/Professions.rsc:laborer"
    construction = ref "data/Professions.rsc:builder"
    child = ref "data/Professions.rsc:child"
    pupil = null
}
