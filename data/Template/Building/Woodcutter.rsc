# A woodcutter's yard: one log splits into three firewood.
# 3 x 3 cells; costs 16 / 4 / 0 logs / stone / iron and 10 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/Woodcutter.rsc:machine", ref "Template/Building/Woodcutter.rsc:model",
                     ref "Template/Building/Woodcutter.rsc:picking", ref "Template/Building/Woodcutter.rsc:interact",
                     ref "Template/Building/Woodcutter.rsc:map", ref "Template/Building/Woodcutter.rsc:zone",
                     ref "Template/Building/Woodcutter.rsc:icons", ref "Template/Building/Woodcutter.rsc:storage",
                     ref "Template/Building/Woodcutter.rsc:jobs", ref "Template/Building/Woodcutter.rsc:build",
                     ref "Template/Building/Woodcutter.rsc:work", ref "Template/Building/Woodcutter.rsc:recipes",
                     ref "Template/Building/Woodcutter.rsc:pickup", ref "Template/Building/Woodcutter.rsc:destroy", ref "Template/Building/Woodcutter.rsc:toolbar",
                     ref "Template/Building/Woodcutter.rsc:placement", ref "Template/Building/Woodcutter.rsc:tracker",
                     ref "Template/Building/Woodcutter.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Woodcutter.rsc:plot" ref "Models/Scene/Woodcutter.rsc:frame" ref "Models/Scene/Woodcutter.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/Woodcutter.rsc:plotPick" ref "Models/Scene/Woodcutter.rsc:pick" ref "Models/Scene/Woodcutter.rsc:pick" ] ]
}

PointList points {
    points = [
        { name = "use" position = { y = -2 } yaw = 180 }
        { name = "use" position = { x = -1 y = -2 } yaw = 180 }
        { name = "build" position = { x = -2 } yaw = -90 }
        { name = "build" position = { x = 2 } yaw = 90 }
        { name = "build" position = { y = 2 } }
        { name = "create" position = { x = 2 y = -2 } yaw = 180 }
    ]
}

InteractDescription interact {
    pointList = ref "Template/Building/Woodcutter.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF5A4030
}

ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

StorageDescription storage {
    acceptedFlags = 0x4C0
    fillOnAdd = true
    capacity = 120
}

# Two splitters: a yard whose one woodcutter dies would stand cold until a laborer comes free.
WorkDescription jobs {
    maxWorkers = 2
    highestCount = 2
}

BuildDescription build {
    requirements = [ { count = 16 item = ref "Template/Goods/Logs.rsc" } { count = 4 item = ref "Template/Goods/Stone.rsc" } ]
    work = 10
}

WorkPlaceDescription work {
    profession = ref "Game/Profession/Profession.rsc:woodcutter"
}

ConsumeProduceDescription recipes {
    textTable = ref "Dialog/StringTable.rsc:recipes"
    recipes = [
        { inputs = [ { itemType = ref "Template/Goods/Logs.rsc" amount = 1 } ]
          output = ref "Template/Goods/Firewood.rsc" nameKey = "splitLogs" }
    ]
    workAnimation = 8
    workTime = 40
    # The shop never wears out: a limit here would close it for good after that many splits.
    outputLimit = -1
}

AutoPickupDescription pickup {
}

# Taken down, the frame is what remains. Listed after every part that runs the building, so
# that its removal reaches them all.
DestroyDescription destroy {
    lowestDamageMesh = 1
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Woodcutter"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "WoodcutterTitle"
    nameKey = "WoodcutterName"
    toolTipKey = "WoodcutterTip"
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
        { controllerType = "ConsumeProduceUI" pageTemplate = ref "Dialog/EntityPanels.rsc:recipePanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "ControlUI" pageTemplate = ref "Dialog/EntityPanels.rsc:switchPickupPanel" controllerConfig = ref "Dialog/EntityControls.rsc:autoPickup" tabTemplate = null elementName = "slotMain" }
        { controllerType = "BuildUI" pageTemplate = ref "Dialog/EntityPanels.rsc:sitePanel" controllerConfig = null tabTemplate = null elementName = "slotSite" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:statusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}

TrackerDescription tracker {
}
