# A trading post on a river bank: merchants moor at its jetty (the "boat" point, west over the
# water) and trade with the goods its traders keep in stock; standing orders buy on their own.
# Animals bought from a drover wait on the land side, north-east of the door, in the pen between
# the two "create" points, until a pasture of their kind takes them in.
# 5 x 5 cells; costs 40 / 20 / 0 logs / stone / iron and 30 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/TradingPost.rsc:machine", ref "Template/Building/TradingPost.rsc:model",
                     ref "Template/Building/TradingPost.rsc:picking", ref "Template/Building/TradingPost.rsc:interact",
                     ref "Template/Building/TradingPost.rsc:map", ref "Template/Building/TradingPost.rsc:zone",
                     ref "Template/Building/TradingPost.rsc:icons", ref "Template/Building/TradingPost.rsc:storage",
                     ref "Template/Building/TradingPost.rsc:jobs", ref "Template/Building/TradingPost.rsc:build",
                     ref "Template/Building/TradingPost.rsc:work", ref "Template/Building/TradingPost.rsc:trade", ref "Template/Building/TradingPost.rsc:destroy", ref "Template/Building/TradingPost.rsc:toolbar",
                     ref "Template/Building/TradingPost.rsc:placement",
                     ref "Template/Building/TradingPost.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/TradingPost.rsc:plot" ref "Models/Scene/TradingPost.rsc:frame" ref "Models/Scene/TradingPost.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/TradingPost.rsc:plotPick" ref "Models/Scene/TradingPost.rsc:pick" ref "Models/Scene/TradingPost.rsc:pick" ] ]
}

PointList points {
    points = [
        { name = "use" position = { x = 3.0 } yaw = 90 }
        { name = "use" position = { y = -3.0 } yaw = 180 }
        { name = "build" position = { x = 3.0 y = 1.5 } yaw = 90 }
        { name = "build" position = { y = 3.0 } }
        { name = "boat" position = { x = -4.5 } }
        { name = "create" position = { x = 4.0 y = 1.0 } }
        { name = "create" position = { x = 7.0 y = 5.0 } }
    ]
}

InteractDescription interact {
    pointList = ref "Template/Building/TradingPost.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF7A4A2A
}

ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

StorageDescription storage {
    acceptedFlags = 0x37FE0
    fillOnAdd = true
    capacity = 600
}

WorkDescription jobs {
    maxWorkers = 2
    highestCount = 2
}

BuildDescription build {
    requirements = [ { count = 40 item = ref "Template/Goods/Logs.rsc" } { count = 20 item = ref "Template/Goods/Stone.rsc" } ]
    work = 30
}

WorkPlaceDescription work {
    profession = ref "Game/Profession/Profession.rsc:trader"
}

# Five kinds of merchant; a larger town sees them more often and buys more of each. Each sells
# what its tradeable mask names and takes in payment only what its price masks name, never its
# own wares, so goods bought from a merchant are never paid back to him. The drover brings only
# pasture animals and the nurseryman only orchard saplings, each kind named (a town that knows
# none of them has not loaded them), so each has something a town can use on every visit. Every goods kind a town makes has a buyer among them, iron, flour, hides and
# wool too.
TradeDescription trade {
    merchantTemplate = ref "Template/Trade/Boat.rsc"
    merchants = [
        { textTable = ref "Dialog/TradeText.rsc" nameKey = "Provisioner"
          offerLines = 6 tradeableMask = 0x20020 fullPriceMask = 0x1E00 threeQuarterMask = 0x160C0 }
        { textTable = ref "Dialog/TradeText.rsc" nameKey = "Ironmonger"
          offerLines = 4 tradeableMask = 0x1F40 fullPriceMask = 0x26000 threeQuarterMask = 0x10020 }
        { textTable = ref "Dialog/TradeText.rsc" nameKey = "Clothier"
          offerLines = 4 tradeableMask = 0x6000 fullPriceMask = 0x30200 threeQuarterMask = 0x420 }
        { textTable = ref "Dialog/TradeText.rsc" nameKey = "Drover"
          goods = [ ref "Template/Animal/Sheep.rsc" ref "Template/Animal/Cattle.rsc" ref "Template/Animal/Hen.rsc" ]
          offerLines = 4 tradeableMask = 0 fullPriceMask = 0xC00 threeQuarterMask = 0x142A0 }
        { textTable = ref "Dialog/TradeText.rsc" nameKey = "Nurseryman"
          goods = [ ref "Template/Nature/AppleTree.rsc" ref "Template/Nature/PearTree.rsc" ref "Template/Nature/PlumTree.rsc" ]
          offerLines = 4 tradeableMask = 0 fullPriceMask = 0x20200 threeQuarterMask = 0x104A0 }
    ]
    schedule = [
        { populationThreshold = 20 baseInterval = 6.0 intervalRange = 2.0 linesDivisor = 2 quantityDivisor = 2 }
        { populationThreshold = 50 baseInterval = 4.0 intervalRange = 1.5 linesDivisor = 1 quantityDivisor = 2 }
        { populationThreshold = 100 baseInterval = 3.0 intervalRange = 1.0 }
        { populationThreshold = 100000 baseInterval = 2.0 intervalRange = 0.5 }
    ]
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/TradeText.rsc"
    orderCategories = [ { mask = 0x20 iconName = "Farmer" nameKey = "Food" }
                        { mask = 0x80 iconName = "Woodcutter" nameKey = "Firewood" }
                        { mask = 0x200 iconName = "Tools" nameKey = "Tools" }
                        { mask = 0x1000 iconName = "Miner" nameKey = "Iron" }
                        { mask = 0x4000 iconName = "Tailor" nameKey = "Clothes" }
                        { mask = 0x2000 iconName = "Herbalist" nameKey = "Herbs" }
                        { mask = 0x20000 iconName = "Brewer" nameKey = "Drink" } ]
}

# Taken down, the frame is what remains. Listed after every part that runs the building, so
# that its removal reaches them all.
DestroyDescription destroy {
    lowestDamageMesh = 1
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "TradingPost"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "TradingPostTitle"
    nameKey = "TradingPostName"
    toolTipKey = "TradingPostTip"
    statusTexts = [ "PlaceAllowed" "PlaceRefused" ]
}

CreatePlacedDescription placement {
    classMasks = [ 0xC 0x38C ]
    footprint = "00000|00000|00000|00000|11111|"
    width = 5
    height = 5
}

# The window the player opens on it.
UIDescription ui {
    dialog = ref "Dialog/EntityWindow.rsc"
    tabs = [
        { controllerType = "WorkPlaceUI" pageTemplate = ref "Dialog/EntityPanels.rsc:workPlacePanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "TradeOpenUI" pageTemplate = ref "Dialog/EntityPanels.rsc:tradeOpenPanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "BuildUI" pageTemplate = ref "Dialog/EntityPanels.rsc:sitePanel" controllerConfig = null tabTemplate = null elementName = "slotSite" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:statusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
