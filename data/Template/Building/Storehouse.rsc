# A storehouse: 1,600 units of food, tools, clothes, herbs, drink and fuel.
# 4 x 4 cells; costs 24 / 8 / 0 logs / stone / iron and 15 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/Storehouse.rsc:machine", ref "Template/Building/Storehouse.rsc:model",
                     ref "Template/Building/Storehouse.rsc:picking", ref "Template/Building/Storehouse.rsc:interact",
                     ref "Template/Building/Storehouse.rsc:map", ref "Template/Building/Storehouse.rsc:zone",
                     ref "Template/Building/Storehouse.rsc:icons", ref "Template/Building/Storehouse.rsc:storage",
                     ref "Template/Building/Storehouse.rsc:jobs", ref "Template/Building/Storehouse.rsc:build",
                     ref "Template/Building/Storehouse.rsc:place", ref "Template/Building/Storehouse.rsc:destroy", ref "Template/Building/Storehouse.rsc:toolbar",
                     ref "Template/Building/Storehouse.rsc:placement",
                     ref "Template/Building/Storehouse.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Storehouse.rsc:plot" ref "Models/Scene/Storehouse.rsc:frame" ref "Models/Scene/Storehouse.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/Storehouse.rsc:plotPick" ref "Models/Scene/Storehouse.rsc:pick" ref "Models/Scene/Storehouse.rsc:pick" ] ]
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
    pointList = ref "Template/Building/Storehouse.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF6A5040
}

ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

# The household's goods: food, fuel, tools, herbs, clothes, drink. The trades' hides, wool and flour
# go to the yards: a town without a tailor piles up its hunters' hides, and in the only storehouse
# they left its harvest no room.
StorageDescription storage {
    acceptedFlags = 0x263E0
    fillOnAdd = true
    capacity = 1600
}

WorkDescription jobs {
    maxWorkers = 4
    highestCount = 4
}

BuildDescription build {
    requirements = [ { count = 24 item = ref "Template/Goods/Logs.rsc" } { count = 8 item = ref "Template/Goods/Stone.rsc" } ]
    work = 15
}

StorageLocationDescription place {
}

# Taken down, the frame is what remains. Listed after every part that runs the building, so
# that its removal reaches them all.
DestroyDescription destroy {
    lowestDamageMesh = 1
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Storehouse"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "StorehouseTitle"
    nameKey = "StorehouseName"
    toolTipKey = "StorehouseTip"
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
        { controllerType = "StorageCapacityUI" pageTemplate = ref "Dialog/EntityPanels.rsc:storageCapacityPanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "StorageUI" pageTemplate = ref "Dialog/EntityPanels.rsc:storagePanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "BuildUI" pageTemplate = ref "Dialog/EntityPanels.rsc:sitePanel" controllerConfig = null tabTemplate = null elementName = "slotSite" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:statusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
