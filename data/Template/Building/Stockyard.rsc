# A stockyard: 100 units a cell of logs, stone, iron, firewood and coal, in the open.
# Dragged out by the player from 6 x 6 to 8 x 8 cells, or laid out by a start at the size it
# names; costs 0 / 0 / 0 logs / stone / iron and 2 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/Stockyard.rsc:machine", ref "Template/Building/Stockyard.rsc:model",
                     ref "Template/Building/Stockyard.rsc:picking", ref "Template/Building/Stockyard.rsc:interact",
                     ref "Template/Building/Stockyard.rsc:map", ref "Template/Building/Stockyard.rsc:zone",
                     ref "Template/Building/Stockyard.rsc:icons", ref "Template/Building/Stockyard.rsc:storage",
                     ref "Template/Building/Stockyard.rsc:jobs", ref "Template/Building/Stockyard.rsc:build",
                     ref "Template/Building/Stockyard.rsc:place",
                     ref "Template/Building/Stockyard.rsc:destroy", ref "Template/Building/Stockyard.rsc:decal",
                     ref "Template/Building/Stockyard.rsc:create", ref "Template/Building/Stockyard.rsc:toolbar",
                     ref "Template/Building/Stockyard.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Stockyard.rsc:plot" ref "Models/Scene/Stockyard.rsc:frame" ref "Models/Scene/Stockyard.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/Stockyard.rsc:plotPick" ref "Models/Scene/Stockyard.rsc:pick" ref "Models/Scene/Stockyard.rsc:pick" ] ]
}

PointList points {
    points = [
        { name = "use" position = { y = -4.5 } yaw = 180 }
        { name = "use" position = { x = 4.5 } yaw = 90 }
        { name = "use" position = { y = 4.5 } }
        { name = "use" position = { x = -4.5 } yaw = -90 }
        { name = "build" position = { x = -4.5 } yaw = -90 }
        { name = "build" position = { x = 4.5 } yaw = 90 }
        { name = "build" position = { y = 4.5 } }
        { name = "create" position = { x = 4.5 y = -4.5 } yaw = 180 }
    ]
}

InteractDescription interact {
    pointList = ref "Template/Building/Stockyard.rsc:points"
}

MapDescription map {
    cellType = 3
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF8C7A5A
}

ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

# Logs, stone, iron, fuel, and the trades' hides, wool and flour (kept out of the storehouse's food).
StorageDescription storage {
    acceptedFlags = 0x11DC0
    scaleByFootprint = true
    fillOnAdd = true
    capacity = 100
}

WorkDescription jobs {
    maxWorkers = 4
    highestCount = 4
}

BuildDescription build {
    requirements = [  ]
    work = 2
}

StorageLocationDescription place {
}

# Taken down, the frame is what remains. Listed after every part that runs the building, so
# that its removal reaches them all.
DestroyDescription destroy {
    lowestDamageMesh = 1
}

# Open and slow ground, like the buildings the player places; no smaller than a start's yard, so
# that its corner posts stand on its own ground.
CreateDragDescription create {
    terrainClassMask = 0xC
    maxWidth = 8
    maxHeight = 8
    minWidth = 6
    minHeight = 6
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Stockyard"
    stringTable = ref "Dialog/AreaToolText.rsc"
    titleKey = "StockyardTitle"
    nameKey = "StockyardName"
    toolTipKey = "StockyardTip"
    statusTexts = [ "AreaAllowed" "AreaTooSmall" "AreaTooLarge" "AreaRefused" ]
}

# Its trodden ground follows the land over the whole footprint, under the posts; a fire leaves
# it scorched.
DecalDescription decal {
    alpha = 1.0
    materials = [ ref "Material/Terrain/Decal.rsc:yard" ref "Material/Terrain/Decal.rsc:scorched" ]
    tiled = true
}

# The window the player opens on it.
UIDescription ui {
    dialog = ref "Dialog/EntityWindow.rsc"
    tabs = [
        { controllerType = "StorageCapacityUI" pageTemplate = ref "Dialog/EntityPanels.rsc:storageCapacityPanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "StorageUI" pageTemplate = ref "Dialog/EntityPanels.rsc:storagePanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "BuildUI" pageTemplate = ref "Dialog/EntityPanels.rsc:sitePanel" controllerConfig = null tabTemplate = null elementName = "slotSite" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:statusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
