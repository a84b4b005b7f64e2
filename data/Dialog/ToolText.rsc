# Texts of the player's tools and the toolbar: each template's name, title and tooltip, the
# toolbar's own buttons, and the status lines the CreateBar shows while something is placed ({0} is
# the name).
StringTable {
    entries = [
        { key = "PlaceAllowed" text = "Build the {0} here" }
        { key = "PlaceRefused" text = "The {0} cannot stand here" }
        { key = "CottageName" text = "cottage" }
        { key = "CottageTitle" text = "Cottage" }
        { key = "CottageTip" text = "Cottage: a home for one household" }
        { key = "StoneHouseName" text = "stone house" }
        { key = "StoneHouseTitle" text = "Stone house" }
        { key = "StoneHouseTip" text = "Stone house: a warmer home for a larger household" }
        { key = "StorehouseName" text = "storehouse" }
        { key = "StorehouseTitle" text = "Storehouse" }
        { key = "StorehouseTip" text = "Storehouse: keeps food, drink, firewood, coal, tools, clothes and herbs" }
        { key = "MarketName" text = "market" }
        { key = "MarketTitle" text = "Market" }
        { key = "MarketTip" text = "Market: stalls where households fetch their goods" }
        { key = "TradingPostName" text = "trading post" }
        { key = "TradingPostTitle" text = "Trading post" }
        { key = "TradingPostTip" text = "Trading post: merchants moor here by boat" }
        { key = "GatherersHutName" text = "gatherer's hut" }
        { key = "GatherersHutTitle" text = "Gatherer's hut" }
        { key = "GatherersHutTip" text = "Gatherer's hut: berries and mushrooms from the wild" }
        { key = "HuntersLodgeName" text = "hunter's lodge" }
        { key = "HuntersLodgeTitle" text = "Hunter's lodge" }
        { key = "HuntersLodgeTip" text = "Hunter's lodge: venison and hides from the deer nearby" }
        { key = "FishingHutName" text = "fishing hut" }
        { key = "FishingHutTitle" text = "Fishing hut" }
        { key = "FishingHutTip" text = "Fishing hut: fish from the water it stands by" }
        { key = "MillName" text = "mill" }
        { key = "MillTitle" text = "Mill" }
        { key = "MillTip" text = "Mill: grinds wheat into flour" }
        { key = "BakeryName" text = "bakery" }
        { key = "BakeryTitle" text = "Bakery" }
        { key = "BakeryTip" text = "Bakery: bakes flour into bread" }
        { key = "ForestersLodgeName" text = "forester's lodge" }
        { key = "ForestersLodgeTitle" text = "Forester's lodge" }
        { key = "ForestersLodgeTip" text = "Forester's lodge: plants and fells trees" }
        { key = "WoodcutterName" text = "woodcutter" }
        { key = "WoodcutterTitle" text = "Woodcutter" }
        { key = "WoodcutterTip" text = "Woodcutter: splits logs into firewood" }
        { key = "QuarryName" text = "quarry" }
        { key = "QuarryTitle" text = "Quarry" }
        { key = "QuarryTip" text = "Quarry: cuts stone from the ground" }
        { key = "MineName" text = "mine" }
        { key = "MineTitle" text = "Mine" }
        { key = "MineTip" text = "Mine: digs iron or coal from a hillside" }
        { key = "SmithyName" text = "smithy" }
        { key = "SmithyTitle" text = "Smithy" }
        { key = "SmithyTip" text = "Smithy: forges tools from iron and logs" }
        { key = "TailorName" text = "tailor" }
        { key = "TailorTitle" text = "Tailor" }
        { key = "TailorTip" text = "Tailor: sews coats from hides and wool" }
        { key = "BreweryName" text = "brewery" }
        { key = "BreweryTitle" text = "Brewery" }
        { key = "BreweryTip" text = "Brewery: brews ale and cider" }
        { key = "HerbalistsHutName" text = "herbalist's hut" }
        { key = "HerbalistsHutTitle" text = "Herbalist's hut" }
        { key = "HerbalistsHutTip" text = "Herbalist's hut: picks the wild herbs within 20 cells" }
        { key = "HealersHouseName" text = "healer's house" }
        { key = "HealersHouseTitle" text = "Healer's house" }
        { key = "HealersHouseTip" text = "Healer's house: the sick with a place here are three times less likely to die" }
        { key = "WellName" text = "well" }
        { key = "WellTitle" text = "Well" }
        { key = "WellTip" text = "Well: water to fight fires, and cheer for the homes within its reach" }
        { key = "SchoolName" text = "school" }
        { key = "SchoolTitle" text = "School" }
        { key = "SchoolTip" text = "School: teaches the young as they come of age" }
        { key = "ChapelName" text = "chapel" }
        { key = "ChapelTitle" text = "Chapel" }
        { key = "ChapelTip" text = "Chapel: lifts the spirits of those nearby" }
        { key = "TavernName" text = "tavern" }
        { key = "TavernTitle" text = "Tavern" }
        { key = "TavernTip" text = "Tavern: serves ale and cider" }
        { key = "CemeteryName" text = "cemetery" }
        { key = "CemeteryTitle" text = "Cemetery" }
        { key = "CemeteryTip" text = "Cemetery: thirty graves; a grave stands five or six years" }
        { key = "TownHallName" text = "town hall" }
        { key = "TownHallTitle" text = "Town hall" }
        { key = "TownHallTip" text = "Town hall: the town's records and statistics" }
        { key = "HomesTip" text = "Homes: cottages and stone houses" }
        { key = "StorageTip" text = "Storage and trade: storehouse, stockyard, market, trading post" }
        { key = "FoodTip" text = "Food: gathering, hunting, fishing, the mill and the bakery" }
        { key = "IndustryTip" text = "Workshops and materials: logs, stone, iron, tools, clothes, drink" }
        { key = "ServicesTip" text = "Services: herbs, healing, water, school, chapel, tavern, cemetery" }
        { key = "TransportTip" text = "Roads and bridges, and the carriers' routes" }
        { key = "FarmingTip" text = "Fields, orchards, pastures and fences" }
        { key = "RemovalTip" text = "Clearing, harvest and removal orders" }
        { key = "BookmarksTip" text = "Remember camera views (Z X C V B fly back to them)" }
        { key = "MenuTip" text = "Menu: save, load, options, quit" }
        { key = "TownWindowTip" text = "The town's figures, trades and stock" }
        { key = "TownWindowTitle" text = "The town" }
        { key = "EventLogTip" text = "What happened in the town" }
        { key = "EventLogTitle" text = "Town events" }
        { key = "HelpTip" text = "How the town works, topic by topic" }
        { key = "HelpTitle" text = "Help" }
        { key = "SlowerTip" text = "Slower" }
        { key = "PauseTip" text = "Pause" }
        { key = "ResumeTip" text = "Resume" }
        { key = "FasterTip" text = "Faster" }
        { key = "SpeedTip" text = "Game speed" }
        { key = "SpeedPaused" text = "Paused" }
        { key = "Bookmark0Tip" text = "Remember this view as bookmark 1" }
        { key = "Bookmark1Tip" text = "Remember this view as bookmark 2" }
        { key = "Bookmark2Tip" text = "Remember this view as bookmark 3" }
        { key = "Bookmark3Tip" text = "Remember this view as bookmark 4" }
        { key = "Bookmark4Tip" text = "Remember this view as bookmark 5" }
    ]
}
