# The texts of the scenarios, their goals and the achievements. Addressed as
# "Game/Scenario/Text.rsc:name".

StringTable scenarios {
    entries = [
        { key = "HearthTitle" text = "Hearth and Home" }
        { key = "HearthText" text = "Three families have cleared a patch of meadow. Build them homes until five cottages stand, then see them through a full year: six people or more and never fewer than four, the stockyard standing, and no tavern." }
        { key = "CrossroadsTitle" text = "Crossroads Fair" }
        { key = "CrossroadsText" text = "A town where the highland roads meet can grow rich on trade. Build a school and a trading post, fill the stores and sell your goods." }
        { key = "MillbrookTitle" text = "Millbrook Landing" }
        { key = "MillbrookText" text = "The landing at Millbrook is already standing. Cut timber for the river trade, grow the town and keep it sober and fed while you do." }
        { key = "GreenholmTitle" text = "Greenholm Pastures" }
        { key = "GreenholmText" text = "Greenholm lies in a southern valley. Raise a flock, reap three kinds of crops in one year, lay out a crop field ten cells long, build a second storehouse, and keep the town content with more adults than children." }
        { key = "TutorialTitle" text = "First Steps" }
        { key = "TutorialText" text = "Learn to move about, to build, to send builders to a building site, to lay roads and to trade." }
        { key = "AfterTutorialTitle" text = "Ferrow Commons" }
        { key = "AfterTutorialText" text = "Ferrow, the town of the lessons, a season on: a game of its own, with people and stores made ready. Grow it to thirty people." }
    ]
}

StringTable goals {
    entries = [
        { key = "Population6" text = "Keep at least 6 people in the town." }
        { key = "Population16" text = "Keep at least 16 people in the town." }
        { key = "Population30" text = "Grow the town to 30 people." }
        { key = "Population40" text = "Grow the town to 40 people." }
        { key = "KeepStockyard" text = "Keep a stockyard standing." }
        { key = "FiveCottages" text = "Have five finished cottages." }
        { key = "NoTavern" text = "Never lay out a tavern." }
        { key = "HoldOneYear" text = "Hold everything else for a whole year." }
        { key = "HoldTwoYears" text = "Hold everything else for two years." }
        { key = "SchoolAndPost" text = "Lay out a school and a trading post." }
        { key = "FoodStored" text = "Store 2000 units of food in the town's stores." }
        { key = "TradeValue" text = "Sell goods worth 500 by trade." }
        { key = "Educated" text = "Have 5 educated adults." }
        { key = "TimberCut" text = "Produce 300 logs over this year and the last." }
        { key = "Adults20" text = "Have 20 adults." }
        { key = "Flock" text = "Have 10 sheep in your pastures." }
        { key = "ThreeCrops" text = "Reap three kinds of crops in one year." }
        { key = "MoreAdults" text = "Have more adults than children (pupils count as neither)." }
        { key = "Content" text = "Never let the town's mood fall below half (two and a half stars)." }
        { key = "Storehouses" text = "Have two finished storehouses." }
        { key = "NeverBelowFour" text = "Never fall below 4 people." }
        { key = "FinishTutorial" text = "Finish the lessons." }
        { key = "NeverBelowSixteen" text = "Never fall below 16 people." }
        { key = "Year3" text = "Reach the third year." }
        { key = "Newcomers" text = "Take in 5 newcomers." }
        { key = "BigField" text = "Lay out a crop field 10 cells long." }
        { key = "Roads" text = "Pave 40 cells of road." }
    ]
}

StringTable achievements {
    entries = [
        { key = "FirstWinterTitle" text = "First Winter" }
        { key = "FirstWinterText" text = "Keep a town of 16 through a whole year." }
        { key = "VillageTitle" text = "Village" }
        { key = "VillageText" text = "Grow a town to 40 people." }
        { key = "SchoolbellTitle" text = "Schoolbell" }
        { key = "SchoolbellText" text = "Have 5 educated adults." }
        { key = "MerchantTitle" text = "Merchant's Friend" }
        { key = "MerchantText" text = "Sell goods worth 500 by trade." }
        { key = "GranaryTitle" text = "Full Granary" }
        { key = "GranaryText" text = "Store 2000 units of food in the town's stores." }
        { key = "ShepherdTitle" text = "Shepherd" }
        { key = "ShepherdText" text = "Have 10 sheep in your pastures." }
        { key = "SowerTitle" text = "Sower" }
        { key = "SowerText" text = "Reap three kinds of crops in one year." }
        { key = "LongFieldTitle" text = "Long Furrow" }
        { key = "LongFieldText" text = "Lay out a crop field 10 cells long." }
        { key = "WelcomeTitle" text = "Open Gates" }
        { key = "WelcomeText" text = "Take in 5 newcomers." }
        { key = "RoadsTitle" text = "Paved Ways" }
        { key = "RoadsText" text = "Pave 40 cells of road." }
        { key = "SoberTitle" text = "Sober Years" }
        { key = "SoberText" text = "Reach the third year without laying out a tavern." }
    ]
}
