# A tavern: an innkeeper serves ale and cider.
# 5 x 4 cells; costs 30 / 10 / 0 logs / stone / iron and 20 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/Tavern.rsc:machine", ref "Template/Building/Tavern.rsc:model",
                     ref "Template/Building/Tavern.rsc:picking", ref "Template/Building/Tavern.rsc:interact",
                     ref "Template/Building/Tavern.rsc:map", ref "Template/Building/Tavern.rsc:zone",
                     ref "Template/Building/Tavern.rsc:icons", ref "Template/Building/Tavern.rsc:storage",
                     ref "Template/Building/Tavern.rsc:jobs", ref "Template/Building/Tavern.rsc:build",
                     ref "Template/Building/Tavern.rsc:work", ref "Template/Building/Tavern.rsc:attendance",
                     ref "Template/Building/Tavern.rsc:happiness", ref "Template/Building/Tavern.rsc:radius",
                     ref "Template/Building/Tavern.rsc:destroy", ref "Template/Building/Tavern.rsc:decal",
                     ref "Template/Building/Tavern.rsc:highlight", ref "Template/Disaster/Fire.rsc",
                     ref "Template/Disaster/Fire.rsc:flames", ref "Template/Disaster/Fire.rsc:crackle", ref "Template/Building/Tavern.rsc:toolbar",
                     ref "Template/Building/Tavern.rsc:placement",
                     ref "Template/Building/Tavern.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Tavern.rsc:plot" ref "Models/Scene/Tavern.rsc:frame" ref "Models/Scene/Tavern.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/Tavern.rsc:plotPick" ref "Models/Scene/Tavern.rsc:pick" ref "Models/Scene/Tavern.rsc:pick" ] ]
}

PointList points {
    points = [
        { name = "use" position = { y = -2.5 } yaw = 180 }
        { name = "build" position = { x = -3 } yaw = -90 }
        { name = "build" position = { x = 3 } yaw = 90 }
        { name = "build" position = { y = 2.5 } }
        { name = "create" position = { x = 3 y = -2.5 } yaw = 180 }
    ]
}

InteractDescription interact {
    pointList = ref "Template/Building/Tavern.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF8A5A2A
}

ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

StorageDescription storage {
    acceptedFlags = 0x20000
    fillOnAdd = true
    capacity = 60
}

WorkDescription jobs {
    maxWorkers = 1
    highestCount = 1
}

BuildDescription build {
    requirements = [ { count = 30 item = ref "Template/Goods/Logs.rsc" } { count = 10 item = ref "Template/Goods/Stone.rsc" } ]
    work = 20
}

WorkPlaceDescription work {
    profession = ref "Game/Profession/Profession.rsc:innkeeper"
}

AttendanceDescription attendance {
    capacity = 30
}

HappinessDescription happiness {
    kind = 1
    needsWorkers = true
    needsGoods = true
    goodsMask = 0x20000
    visitRadius = 3
}

RadiusDescription radius {
    radius = 25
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
    outlines = [ [ ref "Models/Scene/Tavern.rsc:plotOutline" ref "Models/Scene/Tavern.rsc:frameOutline" ref "Models/Scene/Tavern.rsc:outline" ] ]
    firstMaterial = ref "Material/Select.rsc:fill"
    secondMaterial = ref "Material/Select.rsc:band"
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Tavern"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "TavernTitle"
    nameKey = "TavernName"
    toolTipKey = "TavernTip"
    statusTexts = [ "PlaceAllowed" "PlaceRefused" ]
}

CreatePlacedDescription placement {
    terrainClassMask = 0xC
    width = 5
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
        { controllerType = "RadiusUI" pageTemplate = null controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
