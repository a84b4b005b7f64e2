# A mill: wheat is ground to flour.
# 4 x 4 cells; costs 30 / 16 / 0 logs / stone / iron and 25 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/Mill.rsc:machine", ref "Template/Building/Mill.rsc:model",
                     ref "Template/Building/Mill.rsc:picking", ref "Template/Building/Mill.rsc:interact",
                     ref "Template/Building/Mill.rsc:map", ref "Template/Building/Mill.rsc:zone",
                     ref "Template/Building/Mill.rsc:icons", ref "Template/Building/Mill.rsc:storage",
                     ref "Template/Building/Mill.rsc:jobs", ref "Template/Building/Mill.rsc:build",
                     ref "Template/Building/Mill.rsc:work", ref "Template/Building/Mill.rsc:recipes",
                     ref "Template/Building/Mill.rsc:pickup", ref "Template/Building/Mill.rsc:destroy",
                     ref "Template/Building/Mill.rsc:decal", ref "Template/Building/Mill.rsc:highlight",
                     ref "Template/Disaster/Fire.rsc",
                     ref "Template/Disaster/Fire.rsc:flames", ref "Template/Disaster/Fire.rsc:crackle", ref "Template/Building/Mill.rsc:toolbar",
                     ref "Template/Building/Mill.rsc:placement",
                     ref "Template/Building/Mill.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Mill.rsc:plot" ref "Models/Scene/Mill.rsc:frame" ref "Models/Scene/Mill.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/Mill.rsc:plotPick" ref "Models/Scene/Mill.rsc:pick" ref "Models/Scene/Mill.rsc:pick" ] ]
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
    pointList = ref "Template/Building/Mill.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF8A6A48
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
    requirements = [ { count = 30 item = ref "Template/Goods/Logs.rsc" } { count = 16 item = ref "Template/Goods/Stone.rsc" } ]
    work = 25
}

WorkPlaceDescription work {
    profession = ref "Game/Profession/Profession.rsc:miller"
}

ConsumeProduceDescription recipes {
    textTable = ref "Dialog/StringTable.rsc:recipes"
    recipes = [
        { inputs = [ { itemType = ref "Template/Goods/Wheat.rsc" amount = 2 } ]
          output = ref "Template/Goods/Flour.rsc" nameKey = "grind" }
    ]
    workAnimation = 11
    workTime = 40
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
    outlines = [ [ ref "Models/Scene/Mill.rsc:plotOutline" ref "Models/Scene/Mill.rsc:frameOutline" ref "Models/Scene/Mill.rsc:outline" ] ]
    firstMaterial = ref "Material/Select.rsc:fill"
    secondMaterial = ref "Material/Select.rsc:band"
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Mill"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "MillTitle"
    nameKey = "MillName"
    toolTipKey = "MillTip"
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
        { controllerType = "WorkPlaceUI" pageTemplate = ref "Dialog/EntityPanels.rsc:workPlacePanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "ConsumeProduceUI" pageTemplate = ref "Dialog/EntityPanels.rsc:recipePanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "ControlUI" pageTemplate = ref "Dialog/EntityPanels.rsc:switchPickupPanel" controllerConfig = ref "Dialog/EntityControls.rsc:autoPickup" tabTemplate = null elementName = "slotMain" }
        { controllerType = "BuildUI" pageTemplate = ref "Dialog/EntityPanels.rsc:sitePanel" controllerConfig = null tabTemplate = null elementName = "slotSite" }
        { controllerType = "DestroyUI" pageTemplate = ref "Dialog/EntityPanels.rsc:removalPanel" controllerConfig = null tabTemplate = null elementName = "slotRemoval" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:statusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
