# A smithy: iron and logs, or iron and coal, make tools.
# 4 x 3 cells; costs 24 / 16 / 4 logs / stone / iron and 20 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/Smithy.rsc:machine", ref "Template/Building/Smithy.rsc:model",
                     ref "Template/Building/Smithy.rsc:picking", ref "Template/Building/Smithy.rsc:interact",
                     ref "Template/Building/Smithy.rsc:map", ref "Template/Building/Smithy.rsc:zone",
                     ref "Template/Building/Smithy.rsc:icons", ref "Template/Building/Smithy.rsc:storage",
                     ref "Template/Building/Smithy.rsc:jobs", ref "Template/Building/Smithy.rsc:build",
                     ref "Template/Building/Smithy.rsc:work", ref "Template/Building/Smithy.rsc:recipes",
                     ref "Template/Building/Smithy.rsc:pickup", ref "Template/Building/Smithy.rsc:destroy",
                     ref "Template/Building/Smithy.rsc:decal", ref "Template/Building/Smithy.rsc:highlight",
                     ref "Template/Disaster/Fire.rsc",
                     ref "Template/Disaster/Fire.rsc:flames", ref "Template/Disaster/Fire.rsc:crackle", ref "Template/Building/Smithy.rsc:toolbar",
                     ref "Template/Building/Smithy.rsc:placement",
                     ref "Template/Building/Smithy.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Smithy.rsc:plot" ref "Models/Scene/Smithy.rsc:frame" ref "Models/Scene/Smithy.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/Smithy.rsc:plotPick" ref "Models/Scene/Smithy.rsc:pick" ref "Models/Scene/Smithy.rsc:pick" ] ]
}

PointList points {
    points = [
        { name = "use" position = { y = -2 } yaw = 180 }
        { name = "build" position = { x = -2.5 } yaw = -90 }
        { name = "build" position = { x = 2.5 } yaw = 90 }
        { name = "build" position = { y = 2 } }
        { name = "create" position = { x = 2.5 y = -2 } yaw = 180 }
    ]
}

InteractDescription interact {
    pointList = ref "Template/Building/Smithy.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF3A3A3C
}

ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

StorageDescription storage {
    acceptedFlags = 0x1740
    fillOnAdd = true
    capacity = 120
}

WorkDescription jobs {
    maxWorkers = 1
    highestCount = 1
}

BuildDescription build {
    requirements = [ { count = 24 item = ref "Template/Goods/Logs.rsc" } { count = 16 item = ref "Template/Goods/Stone.rsc" } { count = 4 item = ref "Template/Goods/Iron.rsc" } ]
    work = 20
}

WorkPlaceDescription work {
    profession = ref "Game/Profession/Profession.rsc:blacksmith"
}

# A batch makes the goods' own yield, two sets: from two iron with two logs, or from one iron with
# one coal, the hotter fire.
ConsumeProduceDescription recipes {
    textTable = ref "Dialog/StringTable.rsc:recipes"
    recipes = [
        { inputs = [ { itemType = ref "Template/Goods/Iron.rsc" amount = 2 } { itemType = ref "Template/Goods/Logs.rsc" amount = 2 } ]
          output = ref "Template/Goods/Tools.rsc" nameKey = "forgeWithLogs" }
        { inputs = [ { itemType = ref "Template/Goods/Iron.rsc" amount = 1 } { itemType = ref "Template/Goods/Coal.rsc" amount = 1 } ]
          output = ref "Template/Goods/Tools.rsc" nameKey = "forgeWithCoal" }
    ]
    workAnimation = 10
    workTime = 120
    # The shop never wears out: a limit here would close it for good after that many batches.
    outputLimit = -1
}

AutoPickupDescription pickup {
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
    outlines = [ [ ref "Models/Scene/Smithy.rsc:plotOutline" ref "Models/Scene/Smithy.rsc:frameOutline" ref "Models/Scene/Smithy.rsc:outline" ] ]
    firstMaterial = ref "Material/Select.rsc:fill"
    secondMaterial = ref "Material/Select.rsc:band"
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Smithy"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "SmithyTitle"
    nameKey = "SmithyName"
    toolTipKey = "SmithyTip"
    statusTexts = [ "PlaceAllowed" "PlaceRefused" ]
}

CreatePlacedDescription placement {
    terrainClassMask = 0xC
    width = 4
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
        { controllerType = "DestroyUI" pageTemplate = ref "Dialog/EntityPanels.rsc:removalPanel" controllerConfig = null tabTemplate = null elementName = "slotRemoval" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:statusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
