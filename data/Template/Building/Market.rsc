# A market: stalls stocked from storage, where households take what they need.
# 6 x 6 cells; costs 30 / 20 / 0 logs / stone / iron and 30 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/Market.rsc:machine", ref "Template/Building/Market.rsc:model",
                     ref "Template/Building/Market.rsc:picking", ref "Template/Building/Market.rsc:interact",
                     ref "Template/Building/Market.rsc:map", ref "Template/Building/Market.rsc:zone",
                     ref "Template/Building/Market.rsc:icons", ref "Template/Building/Market.rsc:storage",
                     ref "Template/Building/Market.rsc:jobs", ref "Template/Building/Market.rsc:build",
                     ref "Template/Building/Market.rsc:work", ref "Template/Building/Market.rsc:place",
                     ref "Template/Building/Market.rsc:market", ref "Template/Building/Market.rsc:stall",
                     ref "Template/Building/Market.rsc:radius", ref "Template/Building/Market.rsc:destroy",
                     ref "Template/Building/Market.rsc:decal", ref "Template/Building/Market.rsc:highlight",
                     ref "Template/Building/Market.rsc:display", ref "Template/Disaster/Fire.rsc",
                     ref "Template/Disaster/Fire.rsc:flames", ref "Template/Disaster/Fire.rsc:crackle", ref "Template/Building/Market.rsc:toolbar",
                     ref "Template/Building/Market.rsc:placement",
                     ref "Template/Building/Market.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Market.rsc:plot" ref "Models/Scene/Market.rsc:frame" ref "Models/Scene/Market.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/Market.rsc:plotPick" ref "Models/Scene/Market.rsc:pick" ref "Models/Scene/Market.rsc:pick" ] ]
}

PointList points {
    points = [
        { name = "use" position = { y = -3.5 } yaw = 180 }
        { name = "build" position = { x = -3.5 } yaw = -90 }
        { name = "build" position = { x = 3.5 } yaw = 90 }
        { name = "build" position = { y = 3.5 } }
        { name = "create" position = { x = 3.5 y = -3.5 } yaw = 180 }
    ]
}

InteractDescription interact {
    pointList = ref "Template/Building/Market.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFFA03C30
}

ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

StorageDescription storage {
    acceptedFlags = 0x263E0
    fillOnAdd = true
    capacity = 400
}

WorkDescription jobs {
    maxWorkers = 4
    highestCount = 4
}

BuildDescription build {
    requirements = [ { count = 30 item = ref "Template/Goods/Logs.rsc" } { count = 20 item = ref "Template/Goods/Stone.rsc" } ]
    work = 30
}

WorkPlaceDescription work {
    profession = ref "Game/Profession/Profession.rsc:vendor"
}

StorageLocationDescription place {
}

MarketDescription market {
    shares = [ { categoryMask = 0x20 share = 0.5 } { categoryMask = 0x40 share = 0.3 }
               { categoryMask = 0x4000 share = 0.1 } { categoryMask = 0x20000 share = 0.1 } ]
}

MarketLocationDescription stall {
}

RadiusDescription radius {
    radius = 40
    material = ref "Material/Terrain/Decal.rsc:reach"
}

# Taken down, the frame is what remains; a fire leaves it blackened on scorched ground. Listed
# after every other part that runs the building, so that its removal reaches them all.
DestroyDescription destroy {
    lowestDamageMesh = 1
}

DecalDescription decal {
    alpha = 0.5
    materials = [ ref "Material/Terrain/Decal.rsc:yard" ref "Material/Terrain/Decal.rsc:scorched" ]
    tiled = true
}

HighlightDescription highlight {
    outlines = [ [ ref "Models/Scene/Market.rsc:plotOutline" ref "Models/Scene/Market.rsc:frameOutline" ref "Models/Scene/Market.rsc:outline" ] ]
    firstMaterial = ref "Material/Select.rsc:fill"
    secondMaterial = ref "Material/Select.rsc:band"
}

# What it holds lies out on the square, cell by cell.
StorageDisplayDescription display {
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Market"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "MarketTitle"
    nameKey = "MarketName"
    toolTipKey = "MarketTip"
    statusTexts = [ "PlaceAllowed" "PlaceRefused" ]
}

CreatePlacedDescription placement {
    terrainClassMask = 0xC
    width = 6
    height = 6
}

# The window the player opens on it.
UIDescription ui {
    dialog = ref "Dialog/EntityWindow.rsc"
    tabs = [
        { controllerType = "WorkPlaceUI" pageTemplate = ref "Dialog/EntityPanels.rsc:workPlacePanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "StorageUI" pageTemplate = ref "Dialog/EntityPanels.rsc:storagePanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "BuildUI" pageTemplate = ref "Dialog/EntityPanels.rsc:sitePanel" controllerConfig = null tabTemplate = null elementName = "slotSite" }
        { controllerType = "DestroyUI" pageTemplate = ref "Dialog/EntityPanels.rsc:removalPanel" controllerConfig = null tabTemplate = null elementName = "slotRemoval" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:statusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
        { controllerType = "RadiusUI" pageTemplate = null controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
