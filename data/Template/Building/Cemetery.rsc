# A cemetery: five rows of six graves inside its wall, beside the path kept free along its west
# side (thirty graves in all).
# 10 x 12 cells; costs 0 / 8 / 0 logs / stone / iron and 5 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/Cemetery.rsc:machine", ref "Template/Building/Cemetery.rsc:model",
                     ref "Template/Building/Cemetery.rsc:picking", ref "Template/Building/Cemetery.rsc:interact",
                     ref "Template/Building/Cemetery.rsc:map", ref "Template/Building/Cemetery.rsc:zone",
                     ref "Template/Building/Cemetery.rsc:icons", ref "Template/Building/Cemetery.rsc:storage",
                     ref "Template/Building/Cemetery.rsc:jobs", ref "Template/Building/Cemetery.rsc:build",
                     ref "Template/Building/Cemetery.rsc:happiness", ref "Template/Building/Cemetery.rsc:radius",
                     ref "Template/Building/Cemetery.rsc:cemetery", ref "Template/Building/Cemetery.rsc:destroy",
                     ref "Template/Building/Cemetery.rsc:decal", ref "Template/Building/Cemetery.rsc:highlight", ref "Template/Building/Cemetery.rsc:toolbar",
                     ref "Template/Building/Cemetery.rsc:placement",
                     ref "Template/Building/Cemetery.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Cemetery.rsc:plot" ref "Models/Scene/Cemetery.rsc:frame" ref "Models/Scene/Cemetery.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/Cemetery.rsc:plotPick" ref "Models/Scene/Cemetery.rsc:pick" ref "Models/Scene/Cemetery.rsc:pick" ] ]
}

PointList points {
    points = [
        { name = "use" position = { y = -6.5 } yaw = 180 }
        { name = "use" position = { x = 5.5 } yaw = 90 }
        { name = "use" position = { y = 6.5 } }
        { name = "use" position = { x = -5.5 } yaw = -90 }
        { name = "build" position = { x = -5.5 } yaw = -90 }
        { name = "build" position = { x = 5.5 } yaw = 90 }
        { name = "build" position = { y = 6.5 } }
        { name = "create" position = { x = 5.5 y = -6.5 } yaw = 180 }
    ]
}

InteractDescription interact {
    pointList = ref "Template/Building/Cemetery.rsc:points"
}

MapDescription map {
    cellType = 3
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF6A8A4A
}

ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

StorageDescription storage {
    acceptedFlags = 0x0
    fillOnAdd = true
}

WorkDescription jobs {
    maxWorkers = 4
    highestCount = 4
}

BuildDescription build {
    requirements = [ { count = 8 item = ref "Template/Goods/Stone.rsc" } ]
    work = 5
}

HappinessDescription happiness {
    kind = 3
    visitRadius = 3
}

RadiusDescription radius {
    radius = 30
    material = ref "Material/Terrain/Decal.rsc:reach"
}

CemeteryDescription cemetery {
    tombstoneTemplate = ref "Template/Building/Grave.rsc"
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
    outlines = [ [ ref "Models/Scene/Cemetery.rsc:plotOutline" ref "Models/Scene/Cemetery.rsc:frameOutline" ref "Models/Scene/Cemetery.rsc:outline" ] ]
    firstMaterial = ref "Material/Select.rsc:fill"
    secondMaterial = ref "Material/Select.rsc:band"
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Cemetery"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "CemeteryTitle"
    nameKey = "CemeteryName"
    toolTipKey = "CemeteryTip"
    statusTexts = [ "PlaceAllowed" "PlaceRefused" ]
}

CreatePlacedDescription placement {
    terrainClassMask = 0xC
    width = 10
    height = 12
}

# The window the player opens on it.
UIDescription ui {
    dialog = ref "Dialog/EntityWindow.rsc"
    tabs = [
        { controllerType = "CemeteryUI" pageTemplate = ref "Dialog/EntityPanels.rsc:cemeteryPanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "BuildUI" pageTemplate = ref "Dialog/EntityPanels.rsc:sitePanel" controllerConfig = null tabTemplate = null elementName = "slotSite" }
        { controllerType = "DestroyUI" pageTemplate = ref "Dialog/EntityPanels.rsc:removalPanel" controllerConfig = null tabTemplate = null elementName = "slotRemoval" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:statusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
        { controllerType = "RadiusUI" pageTemplate = null controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
