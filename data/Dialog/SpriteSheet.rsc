# The interface's shared sprites: the fade and cursor pictures, one icon per profession (named
# as the profession's name key), a man and a woman, the event icons ("EventIcon<n>"), the
# toolbar's icons (its groups, every building, field, road and order), the status bar's citizen
# problems, the goods, the animals and fruit trees of the farming lists and the hearts and stars of
# the health and mood meters (whole, half and empty), all in
# "Dialog/SpriteSheet.png" (tools/icons/make_icons.py draws it; StatusIcons.rsc shares it).
SpriteSheet {
    material = ref "Dialog/SpriteSheet.rsc:material"
    width = 512  height = 512
    sprites = [
        { name = "White" w = 8 h = 8 }
        { name = "SaveLoadEmpty" x = 8 w = 96 h = 64 }
        { name = "Hourglass" x = 104 w = 32 h = 32 }
        { name = "LoadingSails" x = 480 y = 480 w = 32 h = 32 }
        { name = "Arrow" x = 136 w = 16 h = 24 }
        { name = "Hand" x = 152 w = 20 h = 24 }
        { name = "Move" x = 172 w = 24 h = 24 }
        { name = "Query" x = 196 w = 20 h = 24 }
        { name = "Place" x = 216 w = 24 h = 24 }
        { name = "Logo" x = 256 w = 256 h = 64 }
        { name = "Laborer" y = 64 w = 32 h = 32 }
        { name = "Builder" x = 32 y = 64 w = 32 h = 32 }
        { name = "Farmer" x = 64 y = 64 w = 32 h = 32 }
        { name = "Herder" x = 96 y = 64 w = 32 h = 32 }
        { name = "Gatherer" x = 128 y = 64 w = 32 h = 32 }
        { name = "Hunter" x = 160 y = 64 w = 32 h = 32 }
        { name = "Fisher" x = 192 y = 64 w = 32 h = 32 }
        { name = "Forester" x = 224 y = 64 w = 32 h = 32 }
        { name = "Herbalist" x = 256 y = 64 w = 32 h = 32 }
        { name = "Healer" x = 288 y = 64 w = 32 h = 32 }
        { name = "Teacher" x = 320 y = 64 w = 32 h = 32 }
        { name = "Preacher" x = 352 y = 64 w = 32 h = 32 }
        { name = "Innkeeper" x = 384 y = 64 w = 32 h = 32 }
        { name = "Vendor" x = 416 y = 64 w = 32 h = 32 }
        { name = "Trader" x = 448 y = 64 w = 32 h = 32 }
        { name = "Woodcutter" x = 480 y = 64 w = 32 h = 32 }
        { name = "Blacksmith" y = 96 w = 32 h = 32 }
        { name = "Tailor" x = 32 y = 96 w = 32 h = 32 }
        { name = "Miller" x = 64 y = 96 w = 32 h = 32 }
        { name = "Baker" x = 96 y = 96 w = 32 h = 32 }
        { name = "Brewer" x = 128 y = 96 w = 32 h = 32 }
        { name = "Quarrier" x = 160 y = 96 w = 32 h = 32 }
        { name = "Miner" x = 192 y = 96 w = 32 h = 32 }
        { name = "Child" x = 224 y = 96 w = 32 h = 32 }
        { name = "Pupil" x = 256 y = 96 w = 32 h = 32 }
        # a citizen's picture, and what the town's fields, pastures and orchards hold
        { name = "Man" x = 288 y = 96 w = 32 h = 32 }
        { name = "Woman" x = 320 y = 96 w = 32 h = 32 }
        { name = "Sheep" y = 384 w = 32 h = 32 }
        { name = "Hen" x = 32 y = 384 w = 32 h = 32 }
        { name = "Cattle" x = 64 y = 384 w = 32 h = 32 }
        { name = "AppleTree" x = 96 y = 384 w = 32 h = 32 }
        { name = "PearTree" x = 128 y = 384 w = 32 h = 32 }
        { name = "PlumTree" x = 160 y = 384 w = 32 h = 32 }
        { name = "EventIcon0" y = 128 w = 32 h = 32 }
        { name = "EventIcon1" x = 32 y = 128 w = 32 h = 32 }
        { name = "EventIcon2" x = 64 y = 128 w = 32 h = 32 }
        { name = "EventIcon3" x = 96 y = 128 w = 32 h = 32 }
        { name = "EventIcon4" x = 128 y = 128 w = 32 h = 32 }
        { name = "EventIcon5" x = 160 y = 128 w = 32 h = 32 }
        { name = "EventIcon6" x = 192 y = 128 w = 32 h = 32 }
        { name = "EventIcon7" x = 224 y = 128 w = 32 h = 32 }
        { name = "EventIcon8" x = 256 y = 128 w = 32 h = 32 }
        { name = "EventIcon9" x = 288 y = 128 w = 32 h = 32 }
        { name = "EventIcon10" x = 320 y = 128 w = 32 h = 32 }
        { name = "EventIcon11" x = 352 y = 128 w = 32 h = 32 }
        { name = "EventIcon12" x = 384 y = 128 w = 32 h = 32 }
        { name = "EventIcon13" x = 416 y = 128 w = 32 h = 32 }
        { name = "EventIcon14" x = 448 y = 128 w = 32 h = 32 }
        { name = "EventIcon15" x = 480 y = 128 w = 32 h = 32 }
        { name = "Pause" y = 160 w = 32 h = 32 }
        { name = "Speed" x = 32 y = 160 w = 32 h = 32 }
        { name = "Build" x = 64 y = 160 w = 32 h = 32 }
        { name = "Roads" x = 96 y = 160 w = 32 h = 32 }
        { name = "Farms" x = 128 y = 160 w = 32 h = 32 }
        { name = "Tools" x = 160 y = 160 w = 32 h = 32 }
        { name = "Town" x = 192 y = 160 w = 32 h = 32 }
        { name = "Help" x = 224 y = 160 w = 32 h = 32 }
        { name = "EventLog" x = 128 y = 32 w = 32 h = 32 }
        { name = "Homes" x = 256 y = 160 w = 32 h = 32 }
        { name = "Storage" x = 288 y = 160 w = 32 h = 32 }
        { name = "Food" x = 320 y = 160 w = 32 h = 32 }
        { name = "Farming" x = 352 y = 160 w = 32 h = 32 }
        { name = "Industry" x = 384 y = 160 w = 32 h = 32 }
        { name = "Services" x = 416 y = 160 w = 32 h = 32 }
        { name = "Transport" x = 448 y = 160 w = 32 h = 32 }
        { name = "Removal" x = 480 y = 160 w = 32 h = 32 }
        { name = "Bookmarks" y = 192 w = 32 h = 32 }
        { name = "Menu" x = 32 y = 192 w = 32 h = 32 }
        { name = "Resume" x = 64 y = 192 w = 32 h = 32 }
        { name = "Slower" x = 96 y = 192 w = 32 h = 32 }
        { name = "Faster" x = 128 y = 192 w = 32 h = 32 }
        { name = "Bookmark0" x = 160 y = 192 w = 32 h = 32 }
        { name = "Bookmark1" x = 192 y = 192 w = 32 h = 32 }
        { name = "Bookmark2" x = 224 y = 192 w = 32 h = 32 }
        { name = "Bookmark3" x = 256 y = 192 w = 32 h = 32 }
        { name = "Bookmark4" x = 288 y = 192 w = 32 h = 32 }
        { name = "Bakery" x = 320 y = 192 w = 32 h = 32 }
        { name = "Brewery" x = 352 y = 192 w = 32 h = 32 }
        { name = "Cemetery" x = 384 y = 192 w = 32 h = 32 }
        { name = "Chapel" x = 416 y = 192 w = 32 h = 32 }
        { name = "Cottage" x = 448 y = 192 w = 32 h = 32 }
        { name = "StoneHouse" x = 480 y = 192 w = 32 h = 32 }
        { name = "FishingHut" y = 224 w = 32 h = 32 }
        { name = "ForestersLodge" x = 32 y = 224 w = 32 h = 32 }
        { name = "GatherersHut" x = 64 y = 224 w = 32 h = 32 }
        { name = "HealersHouse" x = 96 y = 224 w = 32 h = 32 }
        { name = "HerbalistsHut" x = 128 y = 224 w = 32 h = 32 }
        { name = "HuntersLodge" x = 160 y = 224 w = 32 h = 32 }
        { name = "Market" x = 192 y = 224 w = 32 h = 32 }
        { name = "Mill" x = 224 y = 224 w = 32 h = 32 }
        { name = "Mine" x = 256 y = 224 w = 32 h = 32 }
        { name = "Quarry" x = 288 y = 224 w = 32 h = 32 }
        { name = "School" x = 320 y = 224 w = 32 h = 32 }
        { name = "Smithy" x = 352 y = 224 w = 32 h = 32 }
        { name = "Storehouse" x = 384 y = 224 w = 32 h = 32 }
        { name = "Tavern" x = 416 y = 224 w = 32 h = 32 }
        { name = "TownHall" x = 448 y = 224 w = 32 h = 32 }
        { name = "TradingPost" x = 480 y = 224 w = 32 h = 32 }
        { name = "Well" y = 288 w = 32 h = 32 }
        { name = "CropField" x = 32 y = 288 w = 32 h = 32 }
        { name = "Orchard" x = 64 y = 288 w = 32 h = 32 }
        { name = "Pasture" x = 96 y = 288 w = 32 h = 32 }
        { name = "Fence" x = 128 y = 288 w = 32 h = 32 }
        { name = "DirtRoad" x = 160 y = 288 w = 32 h = 32 }
        { name = "PavedRoad" x = 192 y = 288 w = 32 h = 32 }
        { name = "WoodenBridge" x = 224 y = 288 w = 32 h = 32 }
        { name = "StoneBridge" x = 256 y = 288 w = 32 h = 32 }
        { name = "Cancel" x = 288 y = 288 w = 32 h = 32 }
        { name = "Clearing" x = 320 y = 288 w = 32 h = 32 }
        { name = "Demolish" x = 352 y = 288 w = 32 h = 32 }
        { name = "Harvest" x = 384 y = 288 w = 32 h = 32 }
        { name = "Routes" x = 416 y = 288 w = 32 h = 32 }
        { name = "Stockyard" x = 448 y = 288 w = 32 h = 32 }
        # the status bar's citizen problems: the marks over citizens (StatusIcons.rsc), same texels
        { name = "NoHome" y = 256 w = 32 h = 32 }
        { name = "Starving" x = 32 y = 256 w = 32 h = 32 }
        { name = "Freezing" x = 64 y = 256 w = 32 h = 32 }
        { name = "NoWorkplace" x = 96 y = 256 w = 32 h = 32 }
        { name = "NoTool" x = 128 y = 256 w = 32 h = 32 }
        { name = "Sick" x = 160 y = 256 w = 32 h = 32 }
        # a building's warnings in its window, the marks over buildings, same texels
        { name = "SitePaused" x = 256 y = 256 w = 32 h = 32 }
        { name = "NoWorkers" x = 288 y = 256 w = 32 h = 32 }
        { name = "NoMaterials" x = 320 y = 256 w = 32 h = 32 }
        { name = "Full" x = 352 y = 256 w = 32 h = 32 }
        # goods, by the key of their goods description
        { name = "Logs" y = 320 w = 32 h = 32 }
        { name = "Stone" x = 32 y = 320 w = 32 h = 32 }
        { name = "Iron" x = 64 y = 320 w = 32 h = 32 }
        { name = "Coal" x = 96 y = 320 w = 32 h = 32 }
        { name = "Firewood" x = 128 y = 320 w = 32 h = 32 }
        { name = "Herbs" x = 160 y = 320 w = 32 h = 32 }
        { name = "LeatherCoat" x = 192 y = 320 w = 32 h = 32 }
        { name = "WoolCoat" x = 224 y = 320 w = 32 h = 32 }
        { name = "Ale" x = 256 y = 320 w = 32 h = 32 }
        { name = "Cider" x = 288 y = 320 w = 32 h = 32 }
        { name = "Bread" x = 320 y = 320 w = 32 h = 32 }
        { name = "Wheat" x = 352 y = 320 w = 32 h = 32 }
        { name = "Flour" x = 384 y = 320 w = 32 h = 32 }
        { name = "Potatoes" x = 416 y = 320 w = 32 h = 32 }
        { name = "Beans" x = 448 y = 320 w = 32 h = 32 }
        { name = "Cabbage" x = 480 y = 320 w = 32 h = 32 }
        { name = "Apples" y = 352 w = 32 h = 32 }
        { name = "Pears" x = 32 y = 352 w = 32 h = 32 }
        { name = "Plums" x = 64 y = 352 w = 32 h = 32 }
        { name = "Berries" x = 96 y = 352 w = 32 h = 32 }
        { name = "Mushrooms" x = 128 y = 352 w = 32 h = 32 }
        { name = "Venison" x = 160 y = 352 w = 32 h = 32 }
        { name = "Fish" x = 192 y = 352 w = 32 h = 32 }
        { name = "Mutton" x = 224 y = 352 w = 32 h = 32 }
        { name = "Beef" x = 256 y = 352 w = 32 h = 32 }
        { name = "Eggs" x = 288 y = 352 w = 32 h = 32 }
        { name = "Hides" x = 320 y = 352 w = 32 h = 32 }
        { name = "Wool" x = 352 y = 352 w = 32 h = 32 }
        { name = "Star" x = 384 y = 352 w = 32 h = 32 }
        { name = "StarEmpty" x = 416 y = 352 w = 32 h = 32 }
        { name = "Heart" x = 448 y = 352 w = 32 h = 32 }
        { name = "HeartEmpty" x = 480 y = 352 w = 32 h = 32 }
        { name = "StarHalf" x = 192 y = 384 w = 16 h = 32 }
        { name = "HeartHalf" x = 208 y = 384 w = 16 h = 32 }
    ]
}
MaterialInstance material {
    material = ref "Material/UI/UIMaterial.rsc"
    textures = [ { name = "diffuse" path = "Dialog/SpriteSheet.png" } ]
}
