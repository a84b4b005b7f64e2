# The prepared scenarios. Each starts a game of its own: generated from its seed and generators,
# or restored from a saved game shipped beside this file (made by scripts/make-scenario-saves.sh),
# which opens under the scenario's townName at normal speed whatever the save was written with.
# group = true marks the tutorials, which the tutorial window lists instead of the scenario window.

Scenario hearth {
    stringTable = ref "Game/Scenario/Text.rsc:scenarios"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    title = "HearthTitle"  description = "HearthText"  sprite = "Laborer"
    goals = [ ref "Game/Scenario/Goals.rsc:fiveCottages"  ref "Game/Scenario/Goals.rsc:population6"
              ref "Game/Scenario/Goals.rsc:keepStockyard"  ref "Game/Scenario/Goals.rsc:noTavern"
              ref "Game/Scenario/Goals.rsc:neverBelowFour"  ref "Game/Scenario/Goals.rsc:holdOneYear" ]
    seed = 3
    townName = "Hearthfield"
    mapGenerator = ref "Game/StartCondition/Frontier.rsc"
    terrainGenerator = ref "Game/Terrain/Meadows.rsc"
    climateGenerator = ref "Game/Climate/Temperate.rsc"
}

Scenario crossroads {
    stringTable = ref "Game/Scenario/Text.rsc:scenarios"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    title = "CrossroadsTitle"  description = "CrossroadsText"  sprite = "Trader"
    goals = [ ref "Game/Scenario/Goals.rsc:population40"  ref "Game/Scenario/Goals.rsc:schoolAndPost"
              ref "Game/Scenario/Goals.rsc:foodStored"  ref "Game/Scenario/Goals.rsc:tradeValue"
              ref "Game/Scenario/Goals.rsc:educated" ]
    seed = 11
    mapSizeIndex = 1
    townName = "Crossways"
    mapGenerator = ref "Game/StartCondition/Settlers.rsc"
    terrainGenerator = ref "Game/Terrain/Highlands.rsc"
    climateGenerator = ref "Game/Climate/Temperate.rsc"
}

Scenario millbrook {
    stringTable = ref "Game/Scenario/Text.rsc:scenarios"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    title = "MillbrookTitle"  description = "MillbrookText"  sprite = "Woodcutter"
    goals = [ ref "Game/Scenario/Goals.rsc:timberCut"  ref "Game/Scenario/Goals.rsc:adults20"
              ref "Game/Scenario/Goals.rsc:noTavern"  ref "Game/Scenario/Goals.rsc:neverBelowSixteen"
              ref "Game/Scenario/Goals.rsc:holdTwoYears" ]
    townName = "Millbrook"
    startSaveName = "Game/Scenario/Millbrook"
}

Scenario greenholm {
    stringTable = ref "Game/Scenario/Text.rsc:scenarios"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    title = "GreenholmTitle"  description = "GreenholmText"  sprite = "Herder"
    goals = [ ref "Game/Scenario/Goals.rsc:flock"  ref "Game/Scenario/Goals.rsc:threeCrops"
              ref "Game/Scenario/Goals.rsc:moreAdults"  ref "Game/Scenario/Goals.rsc:content"
              ref "Game/Scenario/Goals.rsc:storehouses"  ref "Game/Scenario/Goals.rsc:bigField" ]
    seed = 27
    townName = "Greenholm"
    mapGenerator = ref "Game/StartCondition/RiverTrade.rsc"
    terrainGenerator = ref "Game/Terrain/Lakeland.rsc"
    climateGenerator = ref "Game/Climate/Southern.rsc"
}

Scenario tutorial {
    stringTable = ref "Game/Scenario/Text.rsc:scenarios"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    title = "TutorialTitle"  description = "TutorialText"  sprite = "Help"
    goals = [ ref "Game/Scenario/Goals.rsc:finishTutorial" ]
    seed = 5
    townName = "Ferrow"
    mapGenerator = ref "Game/StartCondition/RiverTrade.rsc"
    terrainGenerator = ref "Game/Terrain/Meadows.rsc"
    climateGenerator = ref "Game/Climate/Temperate.rsc"
    disasters = false
    group = true
}

Scenario ferrow {
    stringTable = ref "Game/Scenario/Text.rsc:scenarios"  spriteSheet = ref "Dialog/SpriteSheet.rsc"
    title = "AfterTutorialTitle"  description = "AfterTutorialText"  sprite = "Town"
    goals = [ ref "Game/Scenario/Goals.rsc:population30"  ref "Game/Scenario/Goals.rsc:year3" ]
    townName = "Ferrow"
    startSaveName = "Game/Scenario/Ferrow"
}
