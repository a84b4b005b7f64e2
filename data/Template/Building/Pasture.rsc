# A pasture: fenced from 6 x 6 to 16 x 16 cells and given sheep, cattle or hens. What the animals
# give is dropped at the two points by its gate; one herder collects it, tends and culls.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/Pasture.rsc:machine", ref "Template/Building/Pasture.rsc:model", ref "Template/Building/Pasture.rsc:interact", ref "Template/Building/Pasture.rsc:map", ref "Template/Building/Pasture.rsc:zone", ref "Template/Building/Pasture.rsc:icons", ref "Template/Building/Pasture.rsc:jobs", ref "Template/Building/Pasture.rsc:work", ref "Template/Building/Pasture.rsc:tracker", ref "Template/Building/Pasture.rsc:clear", ref "Template/Building/Pasture.rsc:pickup", ref "Template/Building/Pasture.rsc:pasture", ref "Template/Disaster/Murrain.rsc",
                     ref "Template/Building/Pasture.rsc:destroy", ref "Template/Building/Pasture.rsc:create", ref "Template/Building/Pasture.rsc:toolbar",
                     ref "Template/Building/Pasture.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Pasture.rsc" ] } ]
}

PointList points {
    points = [
        { name = "create" position = { x = 1 y = 1 } }
        { name = "create" position = { x = 2 y = 1 } }
    ]
}

InteractDescription interact {
    pointList = ref "Template/Building/Pasture.rsc:points"
}

MapDescription map {
    staysOffGrid = true
    shownOnOverview = true
    mapColour = 0xFF7AAA50
}

ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

WorkDescription jobs {
    maxWorkers = 1
    highestCount = 1
}

WorkPlaceDescription work {
    profession = ref "Game/Profession/Profession.rsc:herder"
}

TrackerDescription tracker {
}

ClearAreaDescription clear {
}

AutoPickupDescription pickup {
}

PastureDescription pasture {
}

# Given up, the ground goes back to open land. Listed after every part that works it, so that
# its removal reaches them all.
DestroyDescription destroy {
}

CreateDragDescription create {
    terrainClassMask = 0x4
    maxWidth = 16
    maxHeight = 16
    minWidth = 6
    minHeight = 6
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Pasture"
    stringTable = ref "Dialog/AreaToolText.rsc"
    titleKey = "PastureTitle"
    nameKey = "PastureName"
    toolTipKey = "PastureTip"
    statusTexts = [ "AreaAllowed" "AreaTooSmall" "AreaTooLarge" "AreaRefused" ]
}

# The window the player opens on it.
UIDescription ui {
    dialog = ref "Dialog/EntityWindow.rsc"
    tabs = [
        { controllerType = "WorkPlaceUI" pageTemplate = ref "Dialog/EntityPanels.rsc:workPlacePanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "PastureUI" pageTemplate = ref "Dialog/EntityPanels.rsc:pasturePanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "ProductionUI" pageTemplate = ref "Dialog/EntityPanels.rsc:productionPanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "ControlUI" pageTemplate = ref "Dialog/EntityPanels.rsc:switchPickupPanel" controllerConfig = ref "Dialog/EntityControls.rsc:autoPickup" tabTemplate = null elementName = "slotMain" }
        { controllerType = "BuildUI" pageTemplate = ref "Dialog/EntityPanels.rsc:sitePanel" controllerConfig = null tabTemplate = null elementName = "slotSite" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:pastureStatusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
