# The help pages: entry 0 is the topic's link key, 1 its title, 2 its page.
StringTable basics {
    entries = [
        { key = "Link" text = "basics" }
        { key = "Title" text = "Basics" }
        { key = "Page" text = "Found your town near water and open land. Build homes, a storehouse and a stockyard first, then the work places that bring in food and firewood. Citizens without a work place are laborers: they haul, clear and build." }
    ]
}

StringTable food {
    entries = [
        { key = "Link" text = "food" }
        { key = "Title" text = "Food" }
        { key = "Page" text = "An adult eats about twelve loads of food a year, a child six. Fields, orchards, pastures, hunters, fishers and gatherers bring it in; storehouses and markets hand it out." }
    ]
}

StringTable firewood {
    entries = [
        { key = "Link" text = "firewood" }
        { key = "Title" text = "Firewood" }
        { key = "Page" text = "Homes burn firewood through the cold months. A woodcutter splits logs into firewood; a forester keeps the forest growing." }
    ]
}

StringTable building {
    entries = [
        { key = "Link" text = "building" }
        { key = "Title" text = "Building" }
        { key = "Page" text = "Place a building and builders bring its logs, stone and iron to the site. Roads make every walk shorter." }
    ]
}

StringTable health {
    entries = [
        { key = "Link" text = "health" }
        { key = "Title" text = "Health" }
        { key = "Page" text = "Sick citizens spread disease to their neighbours. A healer with herbs saves many; wells near homes prevent cases." }
    ]
}

StringTable seasons {
    entries = [
        { key = "Link" text = "seasons" }
        { key = "Title" text = "Seasons" }
        { key = "Page" text = "Crops grow only above freezing. Stock food and firewood before winter; storms and tornadoes come in the warm months." }
    ]
}
