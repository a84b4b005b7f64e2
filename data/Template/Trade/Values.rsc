# What each kind of goods is worth to the merchants who call at a trading post: its base
# price, how much a merchant brings of it and the least he brings. Each goods template lists
# its entry here ("Template/Trade/Values.rsc:<name>") among its descriptions.

ValueDescription logs {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Logs"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Logs"
    value = 3
    quantity = 80
    minimumQuantity = 20
}

ValueDescription stone {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Stone"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Stone"
    value = 3
    quantity = 80
    minimumQuantity = 20
}

ValueDescription iron {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Iron"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Iron"
    value = 8
    quantity = 40
    minimumQuantity = 10
}

ValueDescription firewood {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Firewood"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Firewood"
    value = 2
    minimumQuantity = 20
}

ValueDescription coal {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Coal"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Coal"
    value = 4
    quantity = 60
    minimumQuantity = 10
}

ValueDescription tools {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Tools"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Tools"
    value = 15
    quantity = 12
    minimumQuantity = 4
}

ValueDescription herbs {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Herbs"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Herbs"
    value = 5
    quantity = 30
    minimumQuantity = 10
}

ValueDescription leatherCoat {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "LeatherCoat"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "LeatherCoat"
    value = 20
    quantity = 10
    minimumQuantity = 4
}

ValueDescription woolCoat {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "WoolCoat"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "WoolCoat"
    value = 18
    quantity = 10
    minimumQuantity = 4
}

ValueDescription ale {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Ale"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Ale"
    value = 6
    quantity = 40
    minimumQuantity = 10
}

ValueDescription cider {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Cider"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Cider"
    value = 6
    quantity = 40
    minimumQuantity = 10
}

ValueDescription bread {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Bread"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Bread"
    value = 3
    quantity = 80
    minimumQuantity = 20
}

ValueDescription wheat {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Wheat"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Wheat"
    value = 2
    minimumQuantity = 20
}

ValueDescription flour {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Flour"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Flour"
    value = 2
    quantity = 80
    minimumQuantity = 20
}

ValueDescription potatoes {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Potatoes"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Potatoes"
    value = 2
    minimumQuantity = 20
}

ValueDescription beans {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Beans"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Beans"
    value = 2
    minimumQuantity = 20
}

ValueDescription cabbage {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Cabbage"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Cabbage"
    value = 2
    minimumQuantity = 20
}

ValueDescription apples {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Apples"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Apples"
    value = 2
    quantity = 80
    minimumQuantity = 20
}

ValueDescription pears {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Pears"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Pears"
    value = 3
    quantity = 60
    minimumQuantity = 20
}

ValueDescription plums {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Plums"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Plums"
    value = 3
    quantity = 60
    minimumQuantity = 20
}

ValueDescription berries {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Berries"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Berries"
    value = 2
    quantity = 60
    minimumQuantity = 20
}

ValueDescription mushrooms {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Mushrooms"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Mushrooms"
    value = 2
    quantity = 60
    minimumQuantity = 20
}

ValueDescription venison {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Venison"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Venison"
    value = 4
    quantity = 50
    minimumQuantity = 10
}

ValueDescription fish {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Fish"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Fish"
    value = 3
    quantity = 60
    minimumQuantity = 20
}

ValueDescription mutton {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Mutton"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Mutton"
    value = 4
    quantity = 50
    minimumQuantity = 10
}

ValueDescription beef {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Beef"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Beef"
    value = 5
    quantity = 40
    minimumQuantity = 10
}

ValueDescription eggs {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Eggs"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Eggs"
    value = 3
    quantity = 60
    minimumQuantity = 20
}

ValueDescription hides {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Hides"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Hides"
    value = 5
    quantity = 30
    minimumQuantity = 10
}

ValueDescription wool {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Wool"
    textTable = ref "Dialog/StringTable.rsc:goods"
    nameKey = "Wool"
    value = 4
    quantity = 40
    minimumQuantity = 10
}

# Farm animals, which the drover brings by the head: they go out to a pasture when bought.
ValueDescription sheep {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Herder"
    textTable = ref "Dialog/TradeText.rsc"
    nameKey = "Sheep"
    value = 12
    quantity = 8
    minimumQuantity = 4
}

ValueDescription cattle {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Herder"
    textTable = ref "Dialog/TradeText.rsc"
    nameKey = "Cattle"
    value = 30
    quantity = 4
    minimumQuantity = 2
}

ValueDescription hens {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "Herder"
    textTable = ref "Dialog/TradeText.rsc"
    nameKey = "Hens"
    value = 4
    quantity = 12
    minimumQuantity = 6
}

# Orchard saplings by the kind: one bought teaches the town the tree, so a merchant brings a few.

ValueDescription appleTrees {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "AppleTree"
    textTable = ref "Dialog/TradeText.rsc"
    nameKey = "AppleTrees"
    value = 20
    quantity = 4
    minimumQuantity = 2
}

ValueDescription pearTrees {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "PearTree"
    textTable = ref "Dialog/TradeText.rsc"
    nameKey = "PearTrees"
    value = 24
    quantity = 4
    minimumQuantity = 2
}

ValueDescription plumTrees {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    iconName = "PlumTree"
    textTable = ref "Dialog/TradeText.rsc"
    nameKey = "PlumTrees"
    value = 24
    quantity = 4
    minimumQuantity = 2
}
