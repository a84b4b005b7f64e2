# A fishing hut by the water: fish within 25 cells; its fishers stand on the jetty behind it
# and lay their catch by the door.
# 3 x 3 cells; costs 20 / 0 / 0 logs / stone / iron and 10 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/FishingHut.rsc:machine", ref "Template/Building/FishingHut.rsc:model",
                     ref "Template/Building/FishingHut.rsc:picking", ref "Template/Building/FishingHut.rsc:interact",
                     ref "Template/Building/FishingHut.rsc:map", ref "Template/Building/FishingHut.rsc:zone",
                     ref "Template/Building/FishingHut.rsc:icons", ref "Template/Building/FishingHut.rsc:storage", ref "Template/Building/FishingHut.rsc:jobs",
                     ref "Template/Building/FishingHut.rsc:build", ref "Template/Building/FishingHut.rsc:work",
                     ref "Template/Building/FishingHut.rsc:pickup", ref "Template/Building/FishingHut.rsc:radius",
                     ref "Template/Building/FishingHut.rsc:fishing", ref "Template/Building/FishingHut.rsc:destroy", ref "Template/Building/FishingHut.rsc:toolbar",
                     ref "Template/Building/FishingHut.rsc:placement",
                     ref "Template/Building/FishingHut.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/FishingHut.rsc:plot" ref "Models/Scene/FishingHut.rsc:frame" ref "Models/Scene/FishingHut.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/FishingHut.rsc:plotPick" ref "Models/Scene/FishingHut.rsc:pick" ref "Models/Scene/FishingHut.rsc:pick" ] ]
}

PointList points {
    points = [
        { name = "use" position = { x = -0.5 y = 2 } }
        { name = "use" position = { x = 0.5 y = 2 } }
        { name = "build" position = { x = -2 } yaw = -90 }
        { name = "build" position = { x = 2 } yaw = 90 }
        { name = "create" position = { x = -1 y = -2 } yaw = 180 }
        { name = "create" position = { x = 1 y = -2 } yaw = 180 }
    ]
}

InteractDescription interact {
    pointList = ref "Template/Building/FishingHut.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF506878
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
    profession = ref "Game/Profession/Profession.rsc:fisher"
}

AutoPickupDescription pickup {
}

RadiusDescription radius {
    radius = 25
    material = ref "Material/Terrain/Decal.rsc:reach"
}

FishingDescription fishing {
    fish = ref "Template/Goods/Fish.rsc"
}

# Taken down, the frame is what remains. Listed after every part that runs the building, so
# that its removal reaches them all.
DestroyDescription destroy {
    lowestDamageMesh = 1
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "FishingHut"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "FishingHutTitle"
    nameKey = "FishingHutName"
    toolTipKey = "FishingHutTip"
    statusTexts = [ "PlaceAllowed" "PlaceRefused" ]
}

CreatePlacedDescription placement {
    classMasks = [ 0xC 0x38C ]
    footprint = "000|000|111|"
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
