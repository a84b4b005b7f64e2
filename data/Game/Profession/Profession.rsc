# The professions of the town, in the order the interface lists them (sortOrder), with the four
# roles the game looks up by position. Laborers and builders take any job of their profession;
# healers do not catch what they treat; vendors and traders carry 150. Child and pupil are roles
# only and never listed. The dangerous trades have an accident rate: one accident in so many
# years of a worker's work. Every profession is in this file, so loading the list loads them all.
ProfessionList {
    general = ref "Game/Profession/Profession.rsc:laborer"
    construction = ref "Game/Profession/Profession.rsc:builder"
    child = ref "Game/Profession/Profession.rsc:child"
    pupil = ref "Game/Profession/Profession.rsc:pupil"
}

Profession laborer {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Laborer"  tooltipKey = "LaborerTip"
    roaming = true
    secondFactor = 1.0
}

Profession builder {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Builder"  tooltipKey = "BuilderTip"
    sortOrder = 1  roaming = true
    secondFactor = 1.0
    accidentKey = "BuilderAccident"  accidentRate = { rate = 60.0  scale = 1.0 }
}

Profession farmer {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Farmer"  tooltipKey = "FarmerTip"
    sortOrder = 2
    secondFactor = 1.0
}

Profession herder {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Herder"  tooltipKey = "HerderTip"
    sortOrder = 3
    secondFactor = 1.0
}

Profession gatherer {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Gatherer"  tooltipKey = "GathererTip"
    sortOrder = 4
    secondFactor = 1.0
}

Profession hunter {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Hunter"  tooltipKey = "HunterTip"
    sortOrder = 5
    secondFactor = 1.0
    accidentKey = "HunterAccident"  accidentRate = { rate = 40.0  scale = 1.0 }
}

Profession fisher {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Fisher"  tooltipKey = "FisherTip"
    sortOrder = 6
    secondFactor = 1.0
}

Profession forester {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Forester"  tooltipKey = "ForesterTip"
    sortOrder = 7
    secondFactor = 1.0
}

Profession herbalist {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Herbalist"  tooltipKey = "HerbalistTip"
    sortOrder = 8
    secondFactor = 1.0
}

Profession healer {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Healer"  tooltipKey = "HealerTip"
    sortOrder = 9  diseaseProofAtWork = true
    secondFactor = 1.0
}

Profession teacher {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Teacher"  tooltipKey = "TeacherTip"
    sortOrder = 10
    secondFactor = 1.0
}

Profession preacher {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Preacher"  tooltipKey = "PreacherTip"
    sortOrder = 11
    secondFactor = 1.0
}

Profession innkeeper {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Innkeeper"  tooltipKey = "InnkeeperTip"
    sortOrder = 12
    secondFactor = 1.0
}

Profession vendor {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Vendor"  tooltipKey = "VendorTip"
    sortOrder = 13
    secondFactor = 1.0  carryCapacity = 150
}

Profession trader {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Trader"  tooltipKey = "TraderTip"
    sortOrder = 14
    secondFactor = 1.0  carryCapacity = 150
}

Profession woodcutter {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Woodcutter"  tooltipKey = "WoodcutterTip"
    sortOrder = 15
    secondFactor = 1.0
    accidentKey = "WoodcutterAccident"  accidentRate = { rate = 50.0  scale = 1.0 }
}

Profession blacksmith {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Blacksmith"  tooltipKey = "BlacksmithTip"
    sortOrder = 16
    secondFactor = 1.0
}

Profession tailor {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Tailor"  tooltipKey = "TailorTip"
    sortOrder = 17
    secondFactor = 1.0
}

Profession miller {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Miller"  tooltipKey = "MillerTip"
    sortOrder = 18
    secondFactor = 1.0
}

Profession baker {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Baker"  tooltipKey = "BakerTip"
    sortOrder = 19
    secondFactor = 1.0
}

Profession brewer {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Brewer"  tooltipKey = "BrewerTip"
    sortOrder = 20
    secondFactor = 1.0
}

Profession quarrier {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Quarrier"  tooltipKey = "QuarrierTip"
    sortOrder = 21
    secondFactor = 1.0
    accidentKey = "QuarrierAccident"  accidentRate = { rate = 40.0  scale = 1.0 }
}

Profession miner {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Miner"  tooltipKey = "MinerTip"
    sortOrder = 22
    secondFactor = 1.0
    accidentKey = "MinerAccident"  accidentRate = { rate = 30.0  scale = 1.0 }
}

Profession child {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Child"  tooltipKey = "ChildTip"
    sortOrder = 123
    secondFactor = 1.0  carryCapacity = 0  listed = false
}

Profession pupil {
    stringTable = ref "Dialog/StringTable.rsc:professions"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    nameKey = "Pupil"  tooltipKey = "PupilTip"
    sortOrder = 124
    secondFactor = 1.0  carryCapacity = 0  listed = false
}
