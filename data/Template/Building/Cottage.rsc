# A cottage: home of one household of up to five, with a larder of 100 units of food and fuel.
# 3 x 3 cells; costs 16 / 0 / 0 logs / stone / iron and 10 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/Cottage.rsc:machine", ref "Template/Building/Cottage.rsc:model",
                     ref "Template/Building/Cottage.rsc:picking", ref "Template/Building/Cottage.rsc:interact",
                     ref "Template/Building/Cottage.rsc:map", ref "Template/Building/Cottage.rsc:zone",
                     ref "Template/Building/Cottage.rsc:icons", ref "Template/Building/Cottage.rsc:storage",
                     ref "Template/Building/Cottage.rsc:jobs", ref "Template/Building/Cottage.rsc:build",
                     ref "Template/Building/Cottage.rsc:residence", ref "Template/Building/Cottage.rsc:destroy", ref "Template/Building/Cottage.rsc:toolbar",
                     ref "Template/Building/Cottage.rsc:placement",
                     ref "Template/Building/Cottage.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Cottage.rsc:plot" ref "Models/Scene/Cottage.rsc:frame" ref "Models/Scene/Cottage.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/Cottage.rsc:plotPick" ref "Models/Scene/Cottage.rsc:pick" ref "Models/Scene/Cottage.rsc:pick" ] ]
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
    pointList = ref "Template/Building/Cottage.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFFC8A858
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
    capacity = 100
    initialGoods = [ { amount = 12 itemType = ref "Template/Goods/Bread.rsc" } { amount = 12 itemType = ref "Template/Goods/Potatoes.rsc" }
                     { amount = 10 itemType = ref "Template/Goods/Firewood.rsc" } ]
}

WorkDescription jobs {
    maxWorkers = 4
    highestCount = 4
}

BuildDescription build {
    requirements = [ { count = 16 item = ref "Template/Goods/Logs.rsc" } ]
    work = 10
}

ResidenceDescription residence {
    householdCount = 1
    personsPerHousehold = 5
    warmEnoughTemperature = 60
    warmthPerFuel = 300
}

# Taken down, the frame is what remains. Listed after every part that runs the building, so
# that its removal reaches them all.
DestroyDescription destroy {
    lowestDamageMesh = 1
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Cottage"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "CottageTitle"
    nameKey = "CottageName"
    toolTipKey = "CottageTip"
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
        { controllerType = "ResidenceUI" pageTemplate = ref "Dialog/EntityPanels.rsc:residencePanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "StorageUI" pageTemplate = ref "Dialog/EntityPanels.rsc:storagePanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "BuildUI" pageTemplate = ref "Dialog/EntityPanels.rsc:sitePanel" controllerConfig = null tabTemplate = null elementName = "slotSite" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:statusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
