# A mine: dug into a slope, its miners bring up iron ore or coal.
# 4 x 4 cells on a slope; costs 40 / 20 / 0 logs / stone / iron and 30 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/Mine.rsc:machine", ref "Template/Building/Mine.rsc:model",
                     ref "Template/Building/Mine.rsc:picking", ref "Template/Building/Mine.rsc:interact",
                     ref "Template/Building/Mine.rsc:map", ref "Template/Building/Mine.rsc:zone",
                     ref "Template/Building/Mine.rsc:icons", ref "Template/Building/Mine.rsc:storage",
                     ref "Template/Building/Mine.rsc:jobs", ref "Template/Building/Mine.rsc:build",
                     ref "Template/Building/Mine.rsc:work", ref "Template/Building/Mine.rsc:recipes",
                     ref "Template/Building/Mine.rsc:mine", ref "Template/Building/Mine.rsc:shape",
                     ref "Template/Building/Mine.rsc:pickup", ref "Template/Building/Mine.rsc:destroy",
                     ref "Template/Building/Mine.rsc:decal", ref "Template/Building/Mine.rsc:highlight",
                     ref "Template/Disaster/Fire.rsc",
                     ref "Template/Disaster/Fire.rsc:flames", ref "Template/Disaster/Fire.rsc:crackle", ref "Template/Building/Mine.rsc:toolbar",
                     ref "Template/Building/Mine.rsc:placement",
                     ref "Template/Building/Mine.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Mine.rsc:plot" ref "Models/Scene/Mine.rsc:frame" ref "Models/Scene/Mine.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/Mine.rsc:plotPick" ref "Models/Scene/Mine.rsc:pick" ref "Models/Scene/Mine.rsc:pick" ] ]
}

PointList points {
    points = [
        { name = "use" position = { y = -2.5 } yaw = 180 }
        { name = "use" position = { x = -0.8 y = -2.5 } yaw = 180 }
        { name = "use" position = { x = 0.8 y = -2.5 } yaw = 180 }
        { name = "use" position = { x = 2.5 } yaw = 90 }
        { name = "build" position = { x = -2.5 } yaw = -90 }
        { name = "build" position = { x = 2.5 y = 1 } yaw = 90 }
        { name = "build" position = { y = -2.5 } yaw = 180 }
        { name = "create" position = { x = 2.5 y = -2.5 } yaw = 180 }
    ]
}

InteractDescription interact {
    pointList = ref "Template/Building/Mine.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF4A4440
}

ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

StorageDescription storage {
    acceptedFlags = 0x1140
    fillOnAdd = true
    capacity = 120
}

WorkDescription jobs {
    maxWorkers = 4
    highestCount = 4
}

BuildDescription build {
    requirements = [ { count = 40 item = ref "Template/Goods/Logs.rsc" } { count = 20 item = ref "Template/Goods/Stone.rsc" } ]
    work = 30
}

WorkPlaceDescription work {
    profession = ref "Game/Profession/Profession.rsc:miner"
}

# The miners dig iron ore or coal, as the production panel chooses (by chance when it does not).
ConsumeProduceDescription recipes {
    textTable = ref "Dialog/StringTable.rsc:recipes"
    recipes = [
        { inputs = [ ] output = ref "Template/Goods/Iron.rsc" nameKey = "mineIron" }
        { inputs = [ ] output = ref "Template/Goods/Coal.rsc" nameKey = "mineCoal" }
    ]
    workAnimation = 3
    workTime = 90
}

MineDescription mine {
}

# The finished mine cuts its footprint out of the hillside and fills the low side up to the
# level of its middle; the cuts stay when it is pulled down, the fill goes.
TerraformDescription shape {
    lowerMesh = ref "Models/Scene/Mine.rsc:level"
    lowerMask = 0x47C
    raiseMesh = ref "Models/Scene/Mine.rsc:level"
    raiseMask = 0x47C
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
    outlines = [ [ ref "Models/Scene/Mine.rsc:plotOutline" ref "Models/Scene/Mine.rsc:frameOutline" ref "Models/Scene/Mine.rsc:outline" ] ]
    firstMaterial = ref "Material/Select.rsc:fill"
    secondMaterial = ref "Material/Select.rsc:band"
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Mine"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "MineTitle"
    nameKey = "MineName"
    toolTipKey = "MineTip"
    statusTexts = [ "PlaceAllowed" "PlaceRefused" ]
}

CreatePlacedDescription placement {
    terrainClassMask = 0x4C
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
