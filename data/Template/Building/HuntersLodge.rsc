# A hunter's lodge: the deer within 40 cells (boar too, where a start ranges them).
# 3 x 3 cells; costs 20 / 0 / 0 logs / stone / iron and 10 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/HuntersLodge.rsc:machine",
                     ref "Template/Building/HuntersLodge.rsc:model",
                     ref "Template/Building/HuntersLodge.rsc:picking",
                     ref "Template/Building/HuntersLodge.rsc:interact", ref "Template/Building/HuntersLodge.rsc:map",
                     ref "Template/Building/HuntersLodge.rsc:zone", ref "Template/Building/HuntersLodge.rsc:icons", ref "Template/Building/HuntersLodge.rsc:storage",
                     ref "Template/Building/HuntersLodge.rsc:jobs", ref "Template/Building/HuntersLodge.rsc:build",
                     ref "Template/Building/HuntersLodge.rsc:work", ref "Template/Building/HuntersLodge.rsc:pickup",
                     ref "Template/Building/HuntersLodge.rsc:radius", ref "Template/Building/HuntersLodge.rsc:hunt", ref "Template/Building/HuntersLodge.rsc:destroy", ref "Template/Building/HuntersLodge.rsc:toolbar",
                     ref "Template/Building/HuntersLodge.rsc:placement",
                     ref "Template/Building/HuntersLodge.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/HuntersLodge.rsc:plot" ref "Models/Scene/HuntersLodge.rsc:frame" ref "Models/Scene/HuntersLodge.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/HuntersLodge.rsc:plotPick" ref "Models/Scene/HuntersLodge.rsc:pick" ref "Models/Scene/HuntersLodge.rsc:pick" ] ]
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
    pointList = ref "Template/Building/HuntersLodge.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF6E5034
}

ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

# Holds nothing once built; while a site, the builders' logs.
StorageDescription storage {
    acceptedFlags = 0x0
    fillOnAdd = true
}

WorkDescription jobs {
    maxWorkers = 2
    highestCount = 2
}

BuildDescription build {
    requirements = [ { count = 20 item = ref "Template/Goods/Logs.rsc" } ]
    work = 10
}

WorkPlaceDescription work {
    profession = ref "Game/Profession/Profession.rsc:hunter"
}

AutoPickupDescription pickup {
}

RadiusDescription radius {
    radius = 40
    material = ref "Material/Terrain/Decal.rsc:reach"
}

# The lodge is ready for a kill every 1.25 months while both hunters work (every 2.5 with one).
# A deer gives 12 venison and 2 hides, a boar 6 and 2, a fox nothing (an educated hunter's deer 16
# and 3): at most about 115 venison a year where only deer range.
HuntDescription hunt {
    huntingTime = 1.25
}

# Taken down, the frame is what remains. Listed after every part that runs the building, so
# that its removal reaches them all.
DestroyDescription destroy {
    lowestDamageMesh = 1
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "HuntersLodge"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "HuntersLodgeTitle"
    nameKey = "HuntersLodgeName"
    toolTipKey = "HuntersLodgeTip"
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
        { controllerType = "ControlUI" pageTemplate = ref "Dialog/EntityPanels.rsc:switchPickupPanel" controllerConfig = ref "Dialog/EntityControls.rsc:autoPickup" tabTemplate = null elementName = "slotMain" }
        { controllerType = "BuildUI" pageTemplate = ref "Dialog/EntityPanels.rsc:sitePanel" controllerConfig = null tabTemplate = null elementName = "slotSite" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:statusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
        { controllerType = "RadiusUI" pageTemplate = null controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
