# A healer's house: the sick are taken in, and the poorly take their herbs here.
# 4 x 4 cells; costs 24 / 8 / 0 logs / stone / iron and 20 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/HealersHouse.rsc:machine", ref "Template/Building/HealersHouse.rsc:model",
                     ref "Template/Building/HealersHouse.rsc:picking", ref "Template/Building/HealersHouse.rsc:interact",
                     ref "Template/Building/HealersHouse.rsc:map", ref "Template/Building/HealersHouse.rsc:zone",
                     ref "Template/Building/HealersHouse.rsc:icons", ref "Template/Building/HealersHouse.rsc:storage",
                     ref "Template/Building/HealersHouse.rsc:jobs", ref "Template/Building/HealersHouse.rsc:build",
                     ref "Template/Building/HealersHouse.rsc:work", ref "Template/Building/HealersHouse.rsc:attendance",
                     ref "Template/Building/HealersHouse.rsc:healer", ref "Template/Building/HealersHouse.rsc:destroy",
                     ref "Template/Building/HealersHouse.rsc:decal", ref "Template/Building/HealersHouse.rsc:highlight",
                     ref "Template/Disaster/Fire.rsc",
                     ref "Template/Disaster/Fire.rsc:flames", ref "Template/Disaster/Fire.rsc:crackle", ref "Template/Building/HealersHouse.rsc:toolbar",
                     ref "Template/Building/HealersHouse.rsc:placement",
                     ref "Template/Building/HealersHouse.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/HealersHouse.rsc:plot" ref "Models/Scene/HealersHouse.rsc:frame" ref "Models/Scene/HealersHouse.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/HealersHouse.rsc:plotPick" ref "Models/Scene/HealersHouse.rsc:pick" ref "Models/Scene/HealersHouse.rsc:pick" ] ]
}

PointList points {
    points = [
        { name = "use" position = { y = -2.5 } yaw = 180 }
        { name = "build" position = { x = -2.5 } yaw = -90 }
        { name = "build" position = { x = 2.5 } yaw = 90 }
        { name = "build" position = { y = 2.5 } }
        { name = "create" position = { x = 2.5 y = -2.5 } yaw = 180 }
    ]
}

InteractDescription interact {
    pointList = ref "Template/Building/HealersHouse.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF5A7A4A
}

ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

StorageDescription storage {
    acceptedFlags = 0x2000
    fillOnAdd = true
    capacity = 40
}

WorkDescription jobs {
    maxWorkers = 1
    highestCount = 1
}

BuildDescription build {
    requirements = [ { count = 24 item = ref "Template/Goods/Logs.rsc" } { count = 8 item = ref "Template/Goods/Stone.rsc" } ]
    work = 20
}

WorkPlaceDescription work {
    profession = ref "Game/Profession/Profession.rsc:healer"
}

AttendanceDescription attendance {
    capacity = 8
}

HealerDescription healer {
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
    outlines = [ [ ref "Models/Scene/HealersHouse.rsc:plotOutline" ref "Models/Scene/HealersHouse.rsc:frameOutline" ref "Models/Scene/HealersHouse.rsc:outline" ] ]
    firstMaterial = ref "Material/Select.rsc:fill"
    secondMaterial = ref "Material/Select.rsc:band"
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "HealersHouse"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "HealersHouseTitle"
    nameKey = "HealersHouseName"
    toolTipKey = "HealersHouseTip"
    statusTexts = [ "PlaceAllowed" "PlaceRefused" ]
}

CreatePlacedDescription placement {
    terrainClassMask = 0xC
    width = 4
    height = 4
}

# The window the player opens on it.
UIDescription ui {
    dialog = ref "Dialog/EntityWindow.rsc"
    tabs = [
        { controllerType = "WorkPlaceUI" pageTemplate = ref "Dialog/EntityPanels.rsc:workPlacePanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "AttendanceUI" pageTemplate = ref "Dialog/EntityPanels.rsc:attendancePanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "BuildUI" pageTemplate = ref "Dialog/EntityPanels.rsc:sitePanel" controllerConfig = null tabTemplate = null elementName = "slotSite" }
        { controllerType = "DestroyUI" pageTemplate = ref "Dialog/EntityPanels.rsc:removalPanel" controllerConfig = null tabTemplate = null elementName = "slotRemoval" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:statusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
