# A chapel: a preacher keeps sixty citizens within reach content.
# 4 x 6 cells; costs 30 / 40 / 0 logs / stone / iron and 40 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/Chapel.rsc:machine", ref "Template/Building/Chapel.rsc:model",
                     ref "Template/Building/Chapel.rsc:picking", ref "Template/Building/Chapel.rsc:interact",
                     ref "Template/Building/Chapel.rsc:map", ref "Template/Building/Chapel.rsc:zone",
                     ref "Template/Building/Chapel.rsc:icons", ref "Template/Building/Chapel.rsc:storage",
                     ref "Template/Building/Chapel.rsc:jobs", ref "Template/Building/Chapel.rsc:build",
                     ref "Template/Building/Chapel.rsc:work", ref "Template/Building/Chapel.rsc:attendance",
                     ref "Template/Building/Chapel.rsc:happiness", ref "Template/Building/Chapel.rsc:radius",
                     ref "Template/Building/Chapel.rsc:destroy", ref "Template/Building/Chapel.rsc:decal",
                     ref "Template/Building/Chapel.rsc:highlight", ref "Template/Disaster/Fire.rsc",
                     ref "Template/Disaster/Fire.rsc:flames", ref "Template/Disaster/Fire.rsc:crackle", ref "Template/Building/Chapel.rsc:toolbar",
                     ref "Template/Building/Chapel.rsc:placement",
                     ref "Template/Building/Chapel.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Chapel.rsc:plot" ref "Models/Scene/Chapel.rsc:frame" ref "Models/Scene/Chapel.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/Chapel.rsc:plotPick" ref "Models/Scene/Chapel.rsc:pick" ref "Models/Scene/Chapel.rsc:pick" ] ]
}

PointList points {
    points = [
        { name = "use" position = { y = -3.5 } yaw = 180 }
        { name = "build" position = { x = -2.5 } yaw = -90 }
        { name = "build" position = { x = 2.5 } yaw = 90 }
        { name = "build" position = { y = 3.5 } }
        { name = "create" position = { x = 2.5 y = -3.5 } yaw = 180 }
    ]
}

InteractDescription interact {
    pointList = ref "Template/Building/Chapel.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF4A4A52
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
    maxWorkers = 1
    highestCount = 1
}

BuildDescription build {
    requirements = [ { count = 30 item = ref "Template/Goods/Logs.rsc" } { count = 40 item = ref "Template/Goods/Stone.rsc" } ]
    work = 40
}

WorkPlaceDescription work {
    profession = ref "Game/Profession/Profession.rsc:preacher"
}

AttendanceDescription attendance {
    capacity = 60
}

HappinessDescription happiness {
    kind = 2
    needsWorkers = true
    visitRadius = 3
}

RadiusDescription radius {
    radius = 30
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
    outlines = [ [ ref "Models/Scene/Chapel.rsc:plotOutline" ref "Models/Scene/Chapel.rsc:frameOutline" ref "Models/Scene/Chapel.rsc:outline" ] ]
    firstMaterial = ref "Material/Select.rsc:fill"
    secondMaterial = ref "Material/Select.rsc:band"
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Chapel"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "ChapelTitle"
    nameKey = "ChapelName"
    toolTipKey = "ChapelTip"
    statusTexts = [ "PlaceAllowed" "PlaceRefused" ]
}

CreatePlacedDescription placement {
    terrainClassMask = 0xC
    width = 4
    height = 6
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
