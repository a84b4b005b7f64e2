# A quarry: its quarriers cut stone from a pit that deepens with every block, down to its end
# depth, where the quarry is worked out.
# 8 x 8 cells; costs 20 / 0 / 0 logs / stone / iron and 10 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/Quarry.rsc:machine", ref "Template/Building/Quarry.rsc:model",
                     ref "Template/Building/Quarry.rsc:picking", ref "Template/Building/Quarry.rsc:interact",
                     ref "Template/Building/Quarry.rsc:map", ref "Template/Building/Quarry.rsc:zone",
                     ref "Template/Building/Quarry.rsc:icons", ref "Template/Building/Quarry.rsc:storage",
                     ref "Template/Building/Quarry.rsc:jobs", ref "Template/Building/Quarry.rsc:build",
                     ref "Template/Building/Quarry.rsc:work", ref "Template/Building/Quarry.rsc:recipes",
                     ref "Template/Building/Quarry.rsc:pit", ref "Template/Building/Quarry.rsc:pickup",
                     ref "Template/Building/Quarry.rsc:destroy", ref "Template/Building/Quarry.rsc:decal",
                     ref "Template/Building/Quarry.rsc:highlight", ref "Template/Building/Quarry.rsc:toolbar",
                     ref "Template/Building/Quarry.rsc:placement",
                     ref "Template/Building/Quarry.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Quarry.rsc:plot" ref "Models/Scene/Quarry.rsc:frame" ref "Models/Scene/Quarry.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/Quarry.rsc:plotPick" ref "Models/Scene/Quarry.rsc:pick" ref "Models/Scene/Quarry.rsc:pick" ] ]
}

PointList points {
    points = [
        { name = "use" position = { y = -4.5 } yaw = 180 }
        { name = "use" position = { x = 4.5 } yaw = 90 }
        { name = "use" position = { x = -4.5 } yaw = -90 }
        { name = "use" position = { y = 4.5 } }
        { name = "build" position = { x = -4.5 y = 2 } yaw = -90 }
        { name = "build" position = { x = 4.5 y = -2 } yaw = 90 }
        { name = "build" position = { x = -2 y = 4.5 } }
        { name = "create" position = { x = 4.5 y = -4.5 } yaw = 180 }
    ]
}

InteractDescription interact {
    pointList = ref "Template/Building/Quarry.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF8C8478
}

ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

StorageDescription storage {
    acceptedFlags = 0x800
    fillOnAdd = true
    capacity = 120
}

WorkDescription jobs {
    maxWorkers = 4
    highestCount = 4
}

BuildDescription build {
    requirements = [ { count = 20 item = ref "Template/Goods/Logs.rsc" } ]
    work = 10
}

WorkPlaceDescription work {
    profession = ref "Game/Profession/Profession.rsc:quarrier"
}

# Each block cut tells the pit to deepen; after the last the quarry is worked out.
ConsumeProduceDescription recipes {
    textTable = ref "Dialog/StringTable.rsc:recipes"
    recipes = [
        { inputs = [ ] output = ref "Template/Goods/Stone.rsc" nameKey = "cutStone" }
    ]
    workAnimation = 3
    messageType = "QuarryComponent"
    messageNumber = 0
    workTime = 60
    outputLimit = 400
}

QuarryDescription pit {
    endDepth = -7.0
    startDepth = -1.5
    pitMesh = ref "Models/Scene/Quarry.rsc:pit"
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
    outlines = [ [ ref "Models/Scene/Quarry.rsc:plotOutline" ref "Models/Scene/Quarry.rsc:frameOutline" ref "Models/Scene/Quarry.rsc:outline" ] ]
    firstMaterial = ref "Material/Select.rsc:fill"
    secondMaterial = ref "Material/Select.rsc:band"
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Quarry"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "QuarryTitle"
    nameKey = "QuarryName"
    toolTipKey = "QuarryTip"
    statusTexts = [ "PlaceAllowed" "PlaceRefused" ]
}

CreatePlacedDescription placement {
    terrainClassMask = 0x4C
    width = 8
    height = 8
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
