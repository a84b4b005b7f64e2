# The achievements: goals met in any game, remembered across games once awarded.

Achievement firstWinter {
    stringTable = ref "Game/Scenario/Text.rsc:achievements"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    title = "FirstWinterTitle"  description = "FirstWinterText"  sprite = "Laborer"
    goals = [ ref "Game/Scenario/Goals.rsc:population16"  ref "Game/Scenario/Goals.rsc:holdOneYear" ]
}
Achievement village {
    stringTable = ref "Game/Scenario/Text.rsc:achievements"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    title = "VillageTitle"  description = "VillageText"  sprite = "Town"
    goals = [ ref "Game/Scenario/Goals.rsc:population40" ]
}
Achievement schoolbell {
    stringTable = ref "Game/Scenario/Text.rsc:achievements"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    title = "SchoolbellTitle"  description = "SchoolbellText"  sprite = "Teacher"
    goals = [ ref "Game/Scenario/Goals.rsc:educated" ]
}
Achievement merchant {
    stringTable = ref "Game/Scenario/Text.rsc:achievements"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    title = "MerchantTitle"  description = "MerchantText"  sprite = "Trader"
    goals = [ ref "Game/Scenario/Goals.rsc:tradeValue" ]
}
Achievement granary {
    stringTable = ref "Game/Scenario/Text.rsc:achievements"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    title = "GranaryTitle"  description = "GranaryText"  sprite = "Farmer"
    goals = [ ref "Game/Scenario/Goals.rsc:foodStored" ]
}
Achievement shepherd {
    stringTable = ref "Game/Scenario/Text.rsc:achievements"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    title = "ShepherdTitle"  description = "ShepherdText"  sprite = "Herder"
    goals = [ ref "Game/Scenario/Goals.rsc:flock" ]
}
Achievement sower {
    stringTable = ref "Game/Scenario/Text.rsc:achievements"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    title = "SowerTitle"  description = "SowerText"  sprite = "Farms"
    goals = [ ref "Game/Scenario/Goals.rsc:threeCrops" ]
}
Achievement longField {
    stringTable = ref "Game/Scenario/Text.rsc:achievements"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    title = "LongFieldTitle"  description = "LongFieldText"  sprite = "Farms"
    goals = [ ref "Game/Scenario/Goals.rsc:bigField" ]
}
Achievement welcome {
    stringTable = ref "Game/Scenario/Text.rsc:achievements"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    title = "WelcomeTitle"  description = "WelcomeText"  sprite = "Vendor"
    goals = [ ref "Game/Scenario/Goals.rsc:newcomers" ]
}
Achievement roads {
    stringTable = ref "Game/Scenario/Text.rsc:achievements"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    title = "RoadsTitle"  description = "RoadsText"  sprite = "Roads"
    goals = [ ref "Game/Scenario/Goals.rsc:pavedRoads" ]
}
Achievement sober {
    stringTable = ref "Game/Scenario/Text.rsc:achievements"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    title = "SoberTitle"  description = "SoberText"  sprite = "Innkeeper"
    goals = [ ref "Game/Scenario/Goals.rsc:year3"  ref "Game/Scenario/Goals.rsc:noTavern" ]
}
