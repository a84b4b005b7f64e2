# A herbalist's hut: picks the wild herbs within 20 cells (it plants none).
# 3 x 3 cells; costs 16 / 0 / 0 logs / stone / iron and 10 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/HerbalistsHut.rsc:machine", ref "Template/Building/HerbalistsHut.rsc:model",
                     ref "Template/Building/HerbalistsHut.rsc:picking",
                     ref "Template/Building/HerbalistsHut.rsc:interact", ref "Template/Building/HerbalistsHut.rsc:map",
                     ref "Template/Building/HerbalistsHut.rsc:zone", ref "Template/Building/HerbalistsHut.rsc:icons",
                     ref "Template/Building/HerbalistsHut.rsc:storage", ref "Template/Building/HerbalistsHut.rsc:jobs",
                     ref "Template/Building/HerbalistsHut.rsc:build", ref "Template/Building/HerbalistsHut.rsc:work",
                     ref "Template/Building/HerbalistsHut.rsc:herbs", ref "Template/Building/HerbalistsHut.rsc:destroy", ref "Template/Building/HerbalistsHut.rsc:toolbar",
                     ref "Template/Building/HerbalistsHut.rsc:placement",
                     ref "Template/Building/HerbalistsHut.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/HerbalistsHut.rsc:plot" ref "Models/Scene/HerbalistsHut.rsc:frame" ref "Models/Scene/HerbalistsHut.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/HerbalistsHut.rsc:plotPick" ref "Models/Scene/HerbalistsHut.rsc:pick" ref "Models/Scene/HerbalistsHut.rsc:pick" ] ]
}

PointList points {
    points = [
        { name = "use" position = { y = -2 } yaw = 180 }
        { name = "build" position = { x = -2 } yaw = -90 }
        { name = "build" position = { x = 2 } yaw = 90 }
        { name = "build" position = { y = 2 } }
        { name = "create" position = { x = 2 y = -2 } yaw = 180 }
    ]
}

InteractDescription interact {
    pointList = ref "Template/Building/HerbalistsHut.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF4A6A3A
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
    capacity = 120
}

WorkDescription jobs {
    maxWorkers = 1
    highestCount = 1
}

BuildDescription build {
    requirements = [ { count = 16 item = ref "Template/Goods/Logs.rsc" } ]
    work = 10
}

WorkPlaceDescription work {
    profession = ref "Game/Profession/Profession.rsc:herbalist"
}

HerbalistDescription herbs {
    herbPlants = [ ref "Template/Nature/WildHerbs.rsc" ]
    radius = 20
}

# Taken down, the frame is what remains. Listed after every part that runs the building, so
# that its removal reaches them all.
DestroyDescription destroy {
    lowestDamageMesh = 1
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "HerbalistsHut"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "HerbalistsHutTitle"
    nameKey = "HerbalistsHutName"
    toolTipKey = "HerbalistsHutTip"
    statusTexts = [ "PlaceAllowed" "PlaceRefused" ]
}

CreatePlacedDescription placement {
    terrainClassMask = 0xC
    width = 3
    height = 3
}

# The window the player opens on it.
UIDescription ui {
    dialog = ref "Dialog/EntityWindow.rsc"
    tabs = [
        { controllerType = "WorkPlaceUI" pageTemplate = ref "Dialog/EntityPanels.rsc:workPlacePanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "BuildUI" pageTemplate = ref "Dialog/EntityPanels.rsc:sitePanel" controllerConfig = null tabTemplate = null elementName = "slotSite" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:statusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
