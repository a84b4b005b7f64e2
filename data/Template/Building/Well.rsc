# A well: water for the fire fighters, and cheer (an amenity) for the homes within its reach.
# 1 x 1 cells; costs 0 / 8 / 0 logs / stone / iron and 5 strokes of building work.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/Well.rsc:machine", ref "Template/Building/Well.rsc:model",
                     ref "Template/Building/Well.rsc:picking", ref "Template/Building/Well.rsc:interact",
                     ref "Template/Building/Well.rsc:map", ref "Template/Building/Well.rsc:zone",
                     ref "Template/Building/Well.rsc:icons", ref "Template/Building/Well.rsc:storage",
                     ref "Template/Building/Well.rsc:jobs", ref "Template/Building/Well.rsc:build",
                     ref "Template/Building/Well.rsc:happiness", ref "Template/Building/Well.rsc:radius",
                     ref "Template/Building/Well.rsc:well", ref "Template/Building/Well.rsc:destroy", ref "Template/Building/Well.rsc:toolbar",
                     ref "Template/Building/Well.rsc:placement",
                     ref "Template/Building/Well.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Well.rsc:plot" ref "Models/Scene/Well.rsc:frame" ref "Models/Scene/Well.rsc" ] } ]
    defaultMeshIndex = 2
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/Well.rsc:plotPick" ref "Models/Scene/Well.rsc:pick" ref "Models/Scene/Well.rsc:pick" ] ]
}

PointList points {
    points = [
        { name = "use" position = { y = -1 } yaw = 180 }
        { name = "build" position = { x = -1 } yaw = -90 }
        { name = "build" position = { x = 1 } yaw = 90 }
        { name = "build" position = { y = 1 } }
        { name = "create" position = { x = 1 y = -1 } yaw = 180 }
    ]
}

InteractDescription interact {
    pointList = ref "Template/Building/Well.rsc:points"
}

MapDescription map {
    cellType = 5
    placeOnAttach = true
    shownOnOverview = true
    mapColour = 0xFF6A5040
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
    kind = 0
    visitRadius = 3
}

RadiusDescription radius {
    radius = 15
    material = ref "Material/Terrain/Decal.rsc:reach"
}

WellDescription well {
}

# Taken down, the frame is what remains. Listed after every part that runs the building, so
# that its removal reaches them all.
DestroyDescription destroy {
    lowestDamageMesh = 1
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Well"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "WellTitle"
    nameKey = "WellName"
    toolTipKey = "WellTip"
    statusTexts = [ "PlaceAllowed" "PlaceRefused" ]
}

CreatePlacedDescription placement {
    terrainClassMask = 0xC
    width = 1
    height = 1
}

# The window the player opens on it.
UIDescription ui {
    dialog = ref "Dialog/EntityWindow.rsc"
    tabs = [
        { controllerType = "BuildUI" pageTemplate = ref "Dialog/EntityPanels.rsc:sitePanel" controllerConfig = null tabTemplate = null elementName = "slotSite" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:statusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
        { controllerType = "RadiusUI" pageTemplate = null controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
