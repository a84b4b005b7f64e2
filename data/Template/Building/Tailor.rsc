# A tailor's shop: hides or wool make coats.
# 3 x 3 cells; costs 20 / 4 / 0 logs / stone / iron and 10 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/Tailor.rsc:machine", ref "Template/Building/Tailor.rsc:model",
                     ref "Template/Building/Tailor.rsc:picking", ref "Template/Building/Tailor.rsc:interact",
                     ref "Template/Building/Tailor.rsc:map", ref "Template/Building/Tailor.rsc:zone",
                     ref "Template/Building/Tailor.rsc:icons", ref "Template/Building/Tailor.rsc:storage",
                     ref "Template/Building/Tailor.rsc:jobs", ref "Template/Building/Tailor.rsc:build",
                     ref "Template/Building/Tailor.rsc:work", ref "Template/Building/Tailor.rsc:recipes",
                     ref "Template/Building/Tailor.rsc:pickup", ref "Template/Building/Tailor.rsc:destroy",
                     ref "Template/Building/Tailor.rsc:decal", ref "Template/Building/Tailor.rsc:highlight",
                     ref "Template/Disaster/Fire.rsc",
                     ref "Template/Disaster/Fire.rsc:flames", ref "Template/Disaster/Fire.rsc:crackle", ref "Template/Building/Tailor.rsc:toolbar",
                     ref "Template/Building/Tailor.rsc:placement",
                     ref "Template/Building/Tailor.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Tailor.rsc:plot" ref "Models/Scene/Tailor.rsc:frame" ref "Models/Scene/Tailor.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/Tailor.rsc:plotPick" ref "Models/Scene/Tailor.rsc:pick" ref "Models/Scene/Tailor.rsc:pick" ] ]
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
    pointList = ref "Template/Building/Tailor.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF7A5A8A
}

ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

StorageDescription storage {
    acceptedFlags = 0x14000
    fillOnAdd = true
    capacity = 120
}

WorkDescription jobs {
    maxWorkers = 1
    highestCount = 1
}

BuildDescription build {
    requirements = [ { count = 20 item = ref "Template/Goods/Logs.rsc" } { count = 4 item = ref "Template/Goods/Stone.rsc" } ]
    work = 10
}

WorkPlaceDescription work {
    profession = ref "Game/Profession/Profession.rsc:tailor"
}

ConsumeProduceDescription recipes {
    textTable = ref "Dialog/StringTable.rsc:recipes"
    recipes = [
        { inputs = [ { itemType = ref "Template/Goods/Hides.rsc" amount = 2 } ]
          output = ref "Template/Goods/LeatherCoat.rsc" nameKey = "sewLeather" }
        { inputs = [ { itemType = ref "Template/Goods/Wool.rsc" amount = 2 } ]
          output = ref "Template/Goods/WoolCoat.rsc" nameKey = "sewWool" }
    ]
    workAnimation = 11
    workTime = 90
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
    outlines = [ [ ref "Models/Scene/Tailor.rsc:plotOutline" ref "Models/Scene/Tailor.rsc:frameOutline" ref "Models/Scene/Tailor.rsc:outline" ] ]
    firstMaterial = ref "Material/Select.rsc:fill"
    secondMaterial = ref "Material/Select.rsc:band"
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Tailor"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "TailorTitle"
    nameKey = "TailorName"
    toolTipKey = "TailorTip"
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
        { controllerType = "DestroyUI" pageTemplate = ref "Dialog/EntityPanels.rsc:removalPanel" controllerConfig = null tabTemplate = null elementName = "slotRemoval" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:statusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
