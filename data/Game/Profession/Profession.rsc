# The professions of the town, in the order the interface lists them (sortOrder), with the four
# roles the game looks up by position. Laborers and builders take any job of their profession;
# healers do not catch what they treat; vendors and traders carry 150. Child and pupil are roles
# only and never listed. Every profession is in this file, so loading the list loads them all.
ProfessionList {
    general = ref "Game/Profession/Profession.rsc:laborer"
    construction = ref "Game/Profession/Profession.rsc:builder"
    child = ref "Game/Profession/Profession.rsc:child"
    pupil = ref "Game/Profession/Profession.rsc:pupil"
}

Profession laborer {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Laborer"  tooltipKey = "LaborerTip"  thirdKey = ""
    sortOrder = 0  roaming = true  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession builder {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Builder"  tooltipKey = "BuilderTip"  thirdKey = ""
    sortOrder = 1  roaming = true  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession farmer {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Farmer"  tooltipKey = "FarmerTip"  thirdKey = ""
    sortOrder = 2  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession herder {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Herder"  tooltipKey = "HerderTip"  thirdKey = ""
    sortOrder = 3  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession gatherer {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Gatherer"  tooltipKey = "GathererTip"  thirdKey = ""
    sortOrder = 4  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession hunter {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Hunter"  tooltipKey = "HunterTip"  thirdKey = ""
    sortOrder = 5  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession fisher {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Fisher"  tooltipKey = "FisherTip"  thirdKey = ""
    sortOrder = 6  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession forester {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Forester"  tooltipKey = "ForesterTip"  thirdKey = ""
    sortOrder = 7  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession herbalist {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Herbalist"  tooltipKey = "HerbalistTip"  thirdKey = ""
    sortOrder = 8  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession healer {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Healer"  tooltipKey = "HealerTip"  thirdKey = ""
    sortOrder = 9  roaming = false  diseaseProofAtWork = true
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession teacher {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Teacher"  tooltipKey = "TeacherTip"  thirdKey = ""
    sortOrder = 10  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession preacher {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Preacher"  tooltipKey = "PreacherTip"  thirdKey = ""
    sortOrder = 11  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession innkeeper {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Innkeeper"  tooltipKey = "InnkeeperTip"  thirdKey = ""
    sortOrder = 12  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession vendor {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Vendor"  tooltipKey = "VendorTip"  thirdKey = ""
    sortOrder = 13  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 150  listed = true
}

Profession trader {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Trader"  tooltipKey = "TraderTip"  thirdKey = ""
    sortOrder = 14  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 150  listed = true
}

Profession woodcutter {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Woodcutter"  tooltipKey = "WoodcutterTip"  thirdKey = ""
    sortOrder = 15  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession blacksmith {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Blacksmith"  tooltipKey = "BlacksmithTip"  thirdKey = ""
    sortOrder = 16  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession tailor {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Tailor"  tooltipKey = "TailorTip"  thirdKey = ""
    sortOrder = 17  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession miller {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Miller"  tooltipKey = "MillerTip"  thirdKey = ""
    sortOrder = 18  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession baker {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Baker"  tooltipKey = "BakerTip"  thirdKey = ""
    sortOrder = 19  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession brewer {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Brewer"  tooltipKey = "BrewerTip"  thirdKey = ""
    sortOrder = 20  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession quarrier {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Quarrier"  tooltipKey = "QuarrierTip"  thirdKey = ""
    sortOrder = 21  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession miner {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Miner"  tooltipKey = "MinerTip"  thirdKey = ""
    sortOrder = 22  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession child {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Child"  tooltipKey = "ChildTip"  thirdKey = ""
    sortOrder = 123  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 0  listed = false
}

Profession pupil {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Pupil"  tooltipKey = "PupilTip"  thirdKey = ""
    sortOrder = 124  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 0  listed = false
}
