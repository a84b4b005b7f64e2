# A gatherer's hut: berries and mushrooms from within 45 cells. A picked bush is gone and
# the wood regrows slowly: a reach of 30 cells was picked bare in a year, after which the hut
# brought in a fifth of its first year's berries.
# 3 x 3 cells; costs 16 / 0 / 0 logs / stone / iron and 10 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/GatherersHut.rsc:machine", ref "Template/Building/GatherersHut.rsc:model",
                     ref "Template/Building/GatherersHut.rsc:picking", ref "Template/Building/GatherersHut.rsc:interact",
                     ref "Template/Building/GatherersHut.rsc:map", ref "Template/Building/GatherersHut.rsc:zone",
                     ref "Template/Building/GatherersHut.rsc:icons", ref "Template/Building/GatherersHut.rsc:storage",
                     ref "Template/Building/GatherersHut.rsc:jobs", ref "Template/Building/GatherersHut.rsc:build",
                     ref "Template/Building/GatherersHut.rsc:work", ref "Template/Building/GatherersHut.rsc:pickup",
                     ref "Template/Building/GatherersHut.rsc:gather", ref "Template/Building/GatherersHut.rsc:destroy", ref "Template/Building/GatherersHut.rsc:toolbar",
                     ref "Template/Building/GatherersHut.rsc:placement",
                     ref "Template/Building/GatherersHut.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/GatherersHut.rsc:plot" ref "Models/Scene/GatherersHut.rsc:frame" ref "Models/Scene/GatherersHut.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/GatherersHut.rsc:plotPick" ref "Models/Scene/GatherersHut.rsc:pick" ref "Models/Scene/GatherersHut.rsc:pick" ] ]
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
    pointList = ref "Template/Building/GatherersHut.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF6A8A3A
}

ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

StorageDescription storage {
    acceptedFlags = 0x2020
    fillOnAdd = true
    capacity = 120
}

WorkDescription jobs {
    maxWorkers = 2
    highestCount = 2
}

BuildDescription build {
    requirements = [ { count = 16 item = ref "Template/Goods/Logs.rsc" } ]
    work = 10
}

WorkPlaceDescription work {
    profession = ref "Game/Profession/Profession.rsc:gatherer"
}

AutoPickupDescription pickup {
}

# Gatherers pick ripe berry bushes and mushroom patches within reach of the hut. Wild herbs are the
# herbalist's: a hut that went by the food in store picked herbs nobody used until they filled the
# storehouse and the harvest lay outside it.
HerbalistDescription gather {
    herbPlants = [ ref "Template/Nature/BerryBush.rsc" ref "Template/Nature/MushroomPatch.rsc" ]
    radius = 45
}

# Taken down, the frame is what remains. Listed after every part that runs the building, so
# that its removal reaches them all.
DestroyDescription destroy {
    lowestDamageMesh = 1
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "GatherersHut"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "GatherersHutTitle"
    nameKey = "GatherersHutName"
    toolTipKey = "GatherersHutTip"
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
    ]
}
