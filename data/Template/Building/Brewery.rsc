# A brewery: wheat is brewed into ale and apples pressed into cider.
# 4 x 4 cells; costs 30 / 16 / 0 logs / stone / iron and 25 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/Brewery.rsc:machine", ref "Template/Building/Brewery.rsc:model",
                     ref "Template/Building/Brewery.rsc:picking", ref "Template/Building/Brewery.rsc:interact",
                     ref "Template/Building/Brewery.rsc:map", ref "Template/Building/Brewery.rsc:zone",
                     ref "Template/Building/Brewery.rsc:icons", ref "Template/Building/Brewery.rsc:storage",
                     ref "Template/Building/Brewery.rsc:jobs", ref "Template/Building/Brewery.rsc:build",
                     ref "Template/Building/Brewery.rsc:work", ref "Template/Building/Brewery.rsc:recipes",
                     ref "Template/Building/Brewery.rsc:pickup", ref "Template/Building/Brewery.rsc:destroy",
                     ref "Template/Building/Brewery.rsc:decal", ref "Template/Building/Brewery.rsc:highlight",
                     ref "Template/Disaster/Fire.rsc",
                     ref "Template/Disaster/Fire.rsc:flames", ref "Template/Disaster/Fire.rsc:crackle", ref "Template/Building/Brewery.rsc:toolbar",
                     ref "Template/Building/Brewery.rsc:placement",
                     ref "Template/Building/Brewery.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Brewery.rsc:plot" ref "Models/Scene/Brewery.rsc:frame" ref "Models/Scene/Brewery.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/Brewery.rsc:plotPick" ref "Models/Scene/Brewery.rsc:pick" ref "Models/Scene/Brewery.rsc:pick" ] ]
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
    pointList = ref "Template/Building/Brewery.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF5A3A2A
}

ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

StorageDescription storage {
    acceptedFlags = 0x20020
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
    profession = ref "Game/Profession/Profession.rsc:brewer"
}

ConsumeProduceDescription recipes {
    textTable = ref "Dialog/StringTable.rsc:recipes"
    recipes = [
        { inputs = [ { itemType = ref "Template/Goods/Wheat.rsc" amount = 2 } ]
          output = ref "Template/Goods/Ale.rsc" nameKey = "brewAle" }
        { inputs = [ { itemType = ref "Template/Goods/Apples.rsc" amount = 3 } ]
          output = ref "Template/Goods/Cider.rsc" nameKey = "pressCider" }
    ]
    workAnimation = 11
    workTime = 60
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
    outlines = [ [ ref "Models/Scene/Brewery.rsc:plotOutline" ref "Models/Scene/Brewery.rsc:frameOutline" ref "Models/Scene/Brewery.rsc:outline" ] ]
    firstMaterial = ref "Material/Select.rsc:fill"
    secondMaterial = ref "Material/Select.rsc:band"
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Brewery"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "BreweryTitle"
    nameKey = "BreweryName"
    toolTipKey = "BreweryTip"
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
