# The town hall. No tool lays one out: the town window opens from the root bar, and a hall would
# add nothing to it. Its template stays for its look and for the windows that name it.
# 5 x 5 cells; costs 40 / 40 / 10 logs / stone / iron and 50 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/TownHall.rsc:machine", ref "Template/Building/TownHall.rsc:model",
                     ref "Template/Building/TownHall.rsc:picking", ref "Template/Building/TownHall.rsc:interact",
                     ref "Template/Building/TownHall.rsc:map", ref "Template/Building/TownHall.rsc:zone",
                     ref "Template/Building/TownHall.rsc:icons", ref "Template/Building/TownHall.rsc:storage",
                     ref "Template/Building/TownHall.rsc:jobs", ref "Template/Building/TownHall.rsc:build",
                     ref "Template/Building/TownHall.rsc:destroy", ref "Template/Building/TownHall.rsc:decal",
                     ref "Template/Building/TownHall.rsc:highlight", ref "Template/Disaster/Fire.rsc",
                     ref "Template/Disaster/Fire.rsc:flames", ref "Template/Disaster/Fire.rsc:crackle", ref "Template/Building/TownHall.rsc:toolbar",
                     ref "Template/Building/TownHall.rsc:placement",
                     ref "Template/Building/TownHall.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/TownHall.rsc:plot" ref "Models/Scene/TownHall.rsc:frame" ref "Models/Scene/TownHall.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/TownHall.rsc:plotPick" ref "Models/Scene/TownHall.rsc:pick" ref "Models/Scene/TownHall.rsc:pick" ] ]
}

PointList points {
    points = [
        { name = "use" position = { y = -3 } yaw = 180 }
        { name = "build" position = { x = -3 } yaw = -90 }
        { name = "build" position = { x = 3 } yaw = 90 }
        { name = "build" position = { y = 3 } }
        { name = "create" position = { x = 3 y = -3 } yaw = 180 }
    ]
}

InteractDescription interact {
    pointList = ref "Template/Building/TownHall.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF3C4A5A
}

ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

StorageDescription storage {
    acceptedFlags = 0x0
    fillOnAdd = true
}

WorkDescription jobs {
    maxWorkers = 4
    highestCount = 4
}

BuildDescription build {
    requirements = [ { count = 40 item = ref "Template/Goods/Logs.rsc" } { count = 40 item = ref "Template/Goods/Stone.rsc" } { count = 10 item = ref "Template/Goods/Iron.rsc" } ]
    work = 50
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
    outlines = [ [ ref "Models/Scene/TownHall.rsc:plotOutline" ref "Models/Scene/TownHall.rsc:frameOutline" ref "Models/Scene/TownHall.rsc:outline" ] ]
    firstMaterial = ref "Material/Select.rsc:fill"
    secondMaterial = ref "Material/Select.rsc:band"
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "TownHall"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "TownHallTitle"
    nameKey = "TownHallName"
    toolTipKey = "TownHallTip"
    statusTexts = [ "PlaceAllowed" "PlaceRefused" ]
}

CreatePlacedDescription placement {
    terrainClassMask = 0xC
    width = 5
    height = 5
}

# The window the player opens on it.
UIDescription ui {
    dialog = ref "Dialog/EntityWindow.rsc"
    tabs = [
        { controllerType = "BuildUI" pageTemplate = ref "Dialog/EntityPanels.rsc:sitePanel" controllerConfig = null tabTemplate = null elementName = "slotSite" }
        { controllerType = "DestroyUI" pageTemplate = ref "Dialog/EntityPanels.rsc:removalPanel" controllerConfig = null tabTemplate = null elementName = "slotRemoval" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:statusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
