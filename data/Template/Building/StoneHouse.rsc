# A stone house: home of one household of up to seven, warmer than a cottage.
# 4 x 4 cells; costs 16 / 24 / 0 logs / stone / iron and 20 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/StoneHouse.rsc:machine", ref "Template/Building/StoneHouse.rsc:model",
                     ref "Template/Building/StoneHouse.rsc:picking", ref "Template/Building/StoneHouse.rsc:interact",
                     ref "Template/Building/StoneHouse.rsc:map", ref "Template/Building/StoneHouse.rsc:zone",
                     ref "Template/Building/StoneHouse.rsc:icons", ref "Template/Building/StoneHouse.rsc:storage",
                     ref "Template/Building/StoneHouse.rsc:jobs", ref "Template/Building/StoneHouse.rsc:build",
                     ref "Template/Building/StoneHouse.rsc:residence", ref "Template/Building/StoneHouse.rsc:destroy", ref "Template/Building/StoneHouse.rsc:toolbar",
                     ref "Template/Building/StoneHouse.rsc:placement",
                     ref "Template/Building/StoneHouse.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/StoneHouse.rsc:plot" ref "Models/Scene/StoneHouse.rsc:frame" ref "Models/Scene/StoneHouse.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/StoneHouse.rsc:plotPick" ref "Models/Scene/StoneHouse.rsc:pick" ref "Models/Scene/StoneHouse.rsc:pick" ] ]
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
    pointList = ref "Template/Building/StoneHouse.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF5A4A3C
}

ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

StorageDescription storage {
    acceptedFlags = 0x1E0
    fillOnAdd = true
    capacity = 140
    initialGoods = [ { amount = 12 itemType = ref "Template/Goods/Bread.rsc" } { amount = 12 itemType = ref "Template/Goods/Potatoes.rsc" }
                     { amount = 10 itemType = ref "Template/Goods/Firewood.rsc" } ]
}

WorkDescription jobs {
    maxWorkers = 4
    highestCount = 4
}

BuildDescription build {
    requirements = [ { count = 16 item = ref "Template/Goods/Logs.rsc" } { count = 24 item = ref "Template/Goods/Stone.rsc" } ]
    work = 20
}

ResidenceDescription residence {
    householdCount = 1
    personsPerHousehold = 7
    warmEnoughTemperature = 60
    warmthPerFuel = 400
}

# Taken down, the frame is what remains. Listed after every part that runs the building, so
# that its removal reaches them all.
DestroyDescription destroy {
    lowestDamageMesh = 1
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "StoneHouse"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "StoneHouseTitle"
    nameKey = "StoneHouseName"
    toolTipKey = "StoneHouseTip"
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
        { controllerType = "ResidenceUI" pageTemplate = ref "Dialog/EntityPanels.rsc:residencePanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "StorageUI" pageTemplate = ref "Dialog/EntityPanels.rsc:storagePanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "BuildUI" pageTemplate = ref "Dialog/EntityPanels.rsc:sitePanel" controllerConfig = null tabTemplate = null elementName = "slotSite" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:statusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
