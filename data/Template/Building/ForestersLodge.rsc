# A forester's lodge: plants and fells trees within 25 cells.
# 3 x 3 cells; costs 20 / 0 / 0 logs / stone / iron and 10 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/ForestersLodge.rsc:machine",
                     ref "Template/Building/ForestersLodge.rsc:model",
                     ref "Template/Building/ForestersLodge.rsc:picking",
                     ref "Template/Building/ForestersLodge.rsc:interact",
                     ref "Template/Building/ForestersLodge.rsc:map", ref "Template/Building/ForestersLodge.rsc:zone",
                     ref "Template/Building/ForestersLodge.rsc:icons", ref "Template/Building/ForestersLodge.rsc:storage",
                     ref "Template/Building/ForestersLodge.rsc:jobs",
                     ref "Template/Building/ForestersLodge.rsc:build",
                     ref "Template/Building/ForestersLodge.rsc:work",
                     ref "Template/Building/ForestersLodge.rsc:pickup",
                     ref "Template/Building/ForestersLodge.rsc:radius",
                     ref "Template/Building/ForestersLodge.rsc:forester", ref "Template/Building/ForestersLodge.rsc:destroy", ref "Template/Building/ForestersLodge.rsc:toolbar",
                     ref "Template/Building/ForestersLodge.rsc:placement",
                     ref "Template/Building/ForestersLodge.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/ForestersLodge.rsc:plot" ref "Models/Scene/ForestersLodge.rsc:frame" ref "Models/Scene/ForestersLodge.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/ForestersLodge.rsc:plotPick" ref "Models/Scene/ForestersLodge.rsc:pick" ref "Models/Scene/ForestersLodge.rsc:pick" ] ]
}

PointList points {
    points = [
        { name = "use" position = { y = -2 } yaw = 180 }
        { name = "build" position = { x = -2 } yaw = -90 }
        { name = "build" position = { x = 2 } yaw = 90 }
        { name = "build" position = { y = 2 } }
    ]
}

InteractDescription interact {
    pointList = ref "Template/Building/ForestersLodge.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF3E5A32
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
    profession = ref "Game/Profession/Profession.rsc:forester"
}

AutoPickupDescription pickup {
}

RadiusDescription radius {
    radius = 25
    material = ref "Material/Terrain/Decal.rsc:reach"
}

ForesterDescription forester {
    tree = ref "Template/Nature/Pine.rsc"
}

# Taken down, the frame is what remains. Listed after every part that runs the building, so
# that its removal reaches them all.
DestroyDescription destroy {
    lowestDamageMesh = 1
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "ForestersLodge"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "ForestersLodgeTitle"
    nameKey = "ForestersLodgeName"
    toolTipKey = "ForestersLodgeTip"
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
        { controllerType = "ControlUI" pageTemplate = ref "Dialog/EntityPanels.rsc:switchPlantingPanel" controllerConfig = ref "Dialog/EntityControls.rsc:plantTrees" tabTemplate = null elementName = "slotMain" }
        { controllerType = "ControlUI" pageTemplate = ref "Dialog/EntityPanels.rsc:switchCuttingPanel" controllerConfig = ref "Dialog/EntityControls.rsc:fellTrees" tabTemplate = null elementName = "slotMain" }
        { controllerType = "ControlUI" pageTemplate = ref "Dialog/EntityPanels.rsc:switchPickupPanel" controllerConfig = ref "Dialog/EntityControls.rsc:autoPickup" tabTemplate = null elementName = "slotMain" }
        { controllerType = "BuildUI" pageTemplate = ref "Dialog/EntityPanels.rsc:sitePanel" controllerConfig = null tabTemplate = null elementName = "slotSite" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:statusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
        { controllerType = "RadiusUI" pageTemplate = null controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
