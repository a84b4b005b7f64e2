# A bakery: flour is baked into bread.
# 4 x 3 cells; costs 24 / 16 / 0 logs / stone / iron and 20 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/Bakery.rsc:machine", ref "Template/Building/Bakery.rsc:model",
                     ref "Template/Building/Bakery.rsc:picking", ref "Template/Building/Bakery.rsc:interact",
                     ref "Template/Building/Bakery.rsc:map", ref "Template/Building/Bakery.rsc:zone",
                     ref "Template/Building/Bakery.rsc:icons", ref "Template/Building/Bakery.rsc:storage",
                     ref "Template/Building/Bakery.rsc:jobs", ref "Template/Building/Bakery.rsc:build",
                     ref "Template/Building/Bakery.rsc:work", ref "Template/Building/Bakery.rsc:recipes",
                     ref "Template/Building/Bakery.rsc:pickup", ref "Template/Building/Bakery.rsc:destroy",
                     ref "Template/Building/Bakery.rsc:decal", ref "Template/Building/Bakery.rsc:highlight",
                     ref "Template/Disaster/Fire.rsc",
                     ref "Template/Disaster/Fire.rsc:flames", ref "Template/Disaster/Fire.rsc:crackle", ref "Template/Building/Bakery.rsc:toolbar",
                     ref "Template/Building/Bakery.rsc:placement",
                     ref "Template/Building/Bakery.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Bakery.rsc:plot" ref "Models/Scene/Bakery.rsc:frame" ref "Models/Scene/Bakery.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/Bakery.rsc:plotPick" ref "Models/Scene/Bakery.rsc:pick" ref "Models/Scene/Bakery.rsc:pick" ] ]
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
    pointList = ref "Template/Building/Bakery.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF9A4A30
}

ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

StorageDescription storage {
    acceptedFlags = 0x10020
    fillOnAdd = true
    capacity = 120
}

WorkDescription jobs {
    maxWorkers = 1
    highestCount = 1
}

BuildDescription build {
    requirements = [ { count = 24 item = ref "Template/Goods/Logs.rsc" } { count = 16 item = ref "Template/Goods/Stone.rsc" } ]
    work = 20
}

WorkPlaceDescription work {
    profession = ref "Game/Profession/Profession.rsc:baker"
}

ConsumeProduceDescription recipes {
    textTable = ref "Dialog/StringTable.rsc:recipes"
    recipes = [
        { inputs = [ { itemType = ref "Template/Goods/Flour.rsc" amount = 1 } ]
          output = ref "Template/Goods/Bread.rsc" nameKey = "bake" }
    ]
    workAnimation = 11
    workTime = 30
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
    outlines = [ [ ref "Models/Scene/Bakery.rsc:plotOutline" ref "Models/Scene/Bakery.rsc:frameOutline" ref "Models/Scene/Bakery.rsc:outline" ] ]
    firstMaterial = ref "Material/Select.rsc:fill"
    secondMaterial = ref "Material/Select.rsc:band"
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Bakery"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "BakeryTitle"
    nameKey = "BakeryName"
    toolTipKey = "BakeryTip"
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
