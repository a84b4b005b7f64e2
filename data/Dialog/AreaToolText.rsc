# Texts of the dragged tools: each template's name, title and tooltip, and the CreateBar's status
# lines ({0} is the name).
StringTable {
    entries = [
        { key = "AreaAllowed" text = "Lay out the {0} here" }
        { key = "AreaTooSmall" text = "The {0} is too small" }
        { key = "AreaTooLarge" text = "The {0} is too large" }
        { key = "AreaRefused" text = "The {0} cannot be laid out here" }
        { key = "RoadAllowed" text = "Lay the {0} along this way" }
        { key = "RoadRefused" text = "No {0} can run between these cells" }
        { key = "BridgeAllowed" text = "Build the {0} across here" }
        { key = "BridgeRefused" text = "The {0} must run straight from bank to bank over deep water" }
        { key = "OrderAllowed" text = "Give the {0} here" }
        { key = "OrderTooSmall" text = "The area for the {0} is too small" }
        { key = "OrderTooLarge" text = "The area for the {0} is too large" }
        { key = "OrderRefused" text = "The {0} cannot be given here" }
        { key = "DirtRoadName" text = "dirt road" }
        { key = "DirtRoadTitle" text = "Dirt road" }
        { key = "DirtRoadTip" text = "Dirt road: people walk half as fast again on it" }
        { key = "PavedRoadName" text = "paved road" }
        { key = "PavedRoadTitle" text = "Paved road" }
        { key = "PavedRoadTip" text = "Paved road: a stone a cell; people walk twice as fast on it" }
        { key = "WoodenBridgeName" text = "wooden bridge" }
        { key = "WoodenBridgeTitle" text = "Wooden bridge" }
        { key = "WoodenBridgeTip" text = "Wooden bridge: four logs a cell, up to 12 cells across" }
        { key = "StoneBridgeName" text = "stone bridge" }
        { key = "StoneBridgeTitle" text = "Stone bridge" }
        { key = "StoneBridgeTip" text = "Stone bridge: four stones a cell, up to 16 cells across" }
        { key = "FenceName" text = "fence" }
        { key = "FenceTitle" text = "Fence" }
        { key = "FenceTip" text = "Fence: a ring of rails with a gate, a log a cell" }
        { key = "CropFieldName" text = "crop field" }
        { key = "CropFieldTitle" text = "Crop field" }
        { key = "CropFieldTip" text = "Crop field: from 4 x 4 to 16 x 16 cells, one crop a year" }
        { key = "StockyardName" text = "stockyard" }
        { key = "StockyardTitle" text = "Stockyard" }
        { key = "StockyardTip" text = "Stockyard: from 6 x 6 to 8 x 8 cells of logs, stone, iron, firewood, coal, hides, wool and flour" }
        { key = "OrchardName" text = "orchard" }
        { key = "OrchardTitle" text = "Orchard" }
        { key = "OrchardTip" text = "Orchard: from 4 x 4 to 12 x 12 cells of fruit trees" }
        { key = "PastureName" text = "pasture" }
        { key = "PastureTitle" text = "Pasture" }
        { key = "PastureTip" text = "Pasture: from 6 x 6 to 16 x 16 cells for sheep, cattle or hens" }
        { key = "ClearingName" text = "clearing" }
        { key = "ClearingTitle" text = "Clear ground" }
        { key = "ClearingTip" text = "Clear ground: laborers fell the trees and break the rocks" }
        { key = "DemolishName" text = "demolition order" }
        { key = "DemolishTitle" text = "Demolish" }
        { key = "DemolishTip" text = "Demolish: take down the buildings dragged over" }
        { key = "CancelName" text = "cancel order" }
        { key = "CancelTitle" text = "Cancel" }
        { key = "CancelTip" text = "Cancel: lift clearing marks and stop demolitions" }
        { key = "HarvestName" text = "harvest order" }
        { key = "HarvestTitle" text = "Harvest" }
        { key = "HarvestTip" text = "Harvest: mark trees and rocks for the laborers" }
        { key = "RoutesName" text = "routes" }
        { key = "RoutesTitle" text = "Routes" }
        { key = "RoutesTip" text = "Routes: click a citizen, workplace or home to see the ways to work" }
    ]
}
