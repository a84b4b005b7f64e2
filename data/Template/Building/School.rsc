# A school of twenty pupils and a teacher.
# 5 x 5 cells; costs 40 / 20 / 0 logs / stone / iron and 30 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/School.rsc:machine", ref "Template/Building/School.rsc:model",
                     ref "Template/Building/School.rsc:picking", ref "Template/Building/School.rsc:interact",
                     ref "Template/Building/School.rsc:map", ref "Template/Building/School.rsc:zone",
                     ref "Template/Building/School.rsc:icons", ref "Template/Building/School.rsc:storage",
                     ref "Template/Building/School.rsc:jobs", ref "Template/Building/School.rsc:build",
                     ref "Template/Building/School.rsc:work", ref "Template/Building/School.rsc:attendance",
                     ref "Template/Building/School.rsc:destroy", ref "Template/Building/School.rsc:decal",
                     ref "Template/Building/School.rsc:highlight", ref "Template/Disaster/Fire.rsc",
                     ref "Template/Disaster/Fire.rsc:flames", ref "Template/Disaster/Fire.rsc:crackle", ref "Template/Building/School.rsc:toolbar",
                     ref "Template/Building/School.rsc:placement",
                     ref "Template/Building/School.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/School.rsc:plot" ref "Models/Scene/School.rsc:frame" ref "Models/Scene/School.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/School.rsc:plotPick" ref "Models/Scene/School.rsc:pick" ref "Models/Scene/School.rsc:pick" ] ]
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
    pointList = ref "Template/Building/School.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF7A3A2A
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
    requirements = [ { count = 40 item = ref "Template/Goods/Logs.rsc" } { count = 20 item = ref "Template/Goods/Stone.rsc" } ]
    work = 30
}

WorkPlaceDescription work {
    profession = ref "Game/Profession/Profession.rsc:teacher"
}

AttendanceDescription attendance {
    capacity = 20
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
    outlines = [ [ ref "Models/Scene/School.rsc:plotOutline" ref "Models/Scene/School.rsc:frameOutline" ref "Models/Scene/School.rsc:outline" ] ]
    firstMaterial = ref "Material/Select.rsc:fill"
    secondMaterial = ref "Material/Select.rsc:band"
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "School"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "SchoolTitle"
    nameKey = "SchoolName"
    toolTipKey = "SchoolTip"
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
        { controllerType = "WorkPlaceUI" pageTemplate = ref "Dialog/EntityPanels.rsc:workPlacePanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "AttendanceUI" pageTemplate = ref "Dialog/EntityPanels.rsc:attendancePanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "BuildUI" pageTemplate = ref "Dialog/EntityPanels.rsc:sitePanel" controllerConfig = null tabTemplate = null elementName = "slotSite" }
        { controllerType = "DestroyUI" pageTemplate = ref "Dialog/EntityPanels.rsc:removalPanel" controllerConfig = null tabTemplate = null elementName = "slotRemoval" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:statusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
