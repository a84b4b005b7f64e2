# The goals of the scenarios and achievements. Statistic numbers: 0 educated grown-ups, 3 average
# happiness, 5 people, 6 grown-ups (at work or not; pupils are not counted), 8 children (pupils
# neither), 12 graves in the cemeteries, 13 value of the goods sold by trade, 14 goods in
# store (goodsMask), 16 crops the town may sow, 18 animals of a kind, 19 kinds of goods made this
# year (by a kind of work place), 20 goods produced over years, 23 road cells of a kind, 25
# finished buildings, 26 the year, 28 newcomers, 29 largest footprint side.
# (Statistics 3 and 4 read as their meter shows them: to the nearest half star or heart.)
# Operators: 0/1 equal, 2/3 differ, 4/5 less, 6/7 at most, 8/9 more, 10/11 at least; the odd
# ones compare with otherStatistic.

PopulationGoal population6 { stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "Population6"  target = 6 }
PopulationGoal population16 { stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "Population16"  target = 16 }
PopulationGoal population30 { stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "Population30"  target = 30 }
PopulationGoal population40 { stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "Population40"  target = 40 }

# A building goal counts a building from the moment it is laid out: a site counts.
BuildingGoal keepStockyard {
    stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "KeepStockyard"
    buildings = [ "Template/Building/Stockyard.rsc" ]
}
BuildingGoal noTavern {
    stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "NoTavern"
    all = false
    buildings = [ "Template/Building/Tavern.rsc" ]
}
BuildingGoal schoolAndPost {
    stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "SchoolAndPost"
    buildings = [ "Template/Building/School.rsc" "Template/Building/TradingPost.rsc" ]
}

TimeGoal holdOneYear { stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "HoldOneYear" }
TimeGoal holdTwoYears { stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "HoldTwoYears"  duration = 2 }

StatGoal foodStored { stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "FoodStored"  statistic = 14  constant = 2000 }
StatGoal tradeValue { stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "TradeValue"  statistic = 13  constant = 500 }
StatGoal educated { stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "Educated"  statistic = 0  constant = 5 }
StatGoal timberCut {
    stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "TimberCut"
    statistic = 20  constant = 300  goodsMask = 0x400
}
StatGoal adults20 { stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "Adults20"  statistic = 6  constant = 20 }
StatGoal flock {
    stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "Flock"
    statistic = 18  constant = 10  resource = "Template/Animal/Sheep.rsc"
}
# Kinds of food reaped on the town's crop fields this year (their trackers' tallies).
StatGoal threeCrops {
    stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "ThreeCrops"
    statistic = 19  constant = 3  resource = "Template/Building/CropField.rsc"
}
StatGoal moreAdults {
    stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "MoreAdults"
    statistic = 6  otherStatistic = 8  operator = 9
}
# Met while it holds: a town is content when it starts, and stays so only if it is looked after.
StatGoal content {
    stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "Content"
    statistic = 3  operator = 4  constant = 5  failMode = true
}
StatGoal fiveCottages {
    stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "FiveCottages"
    statistic = 25  constant = 5  resource = "Template/Building/Cottage.rsc"
}
StatGoal storehouses {
    stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "Storehouses"
    statistic = 25  constant = 2  resource = "Template/Building/Storehouse.rsc"
}
# Met while it holds: fails the moment the town falls below four.
StatGoal neverBelowFour {
    stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "NeverBelowFour"
    statistic = 5  operator = 4  constant = 4  failMode = true
}
StatGoal neverBelowSixteen {
    stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "NeverBelowSixteen"
    statistic = 5  operator = 4  constant = 16  failMode = true
}
StatGoal year3 { stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "Year3"  statistic = 26  constant = 3 }
StatGoal newcomers { stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "Newcomers"  statistic = 28  constant = 5 }
StatGoal bigField {
    stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "BigField"
    statistic = 29  constant = 10  resource = "Template/Building/CropField.rsc"
}
StatGoal pavedRoads {
    stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "Roads"
    statistic = 23  constant = 40  argument = 0
}

FinishTutorialGoal finishTutorial {
    stringTable = ref "Game/Scenario/Text.rsc:goals"  text = "FinishTutorial"
    tutorial = ref "Game/Tutorial/Tutorial.rsc"
}
