# An orchard: dragged out from 4 x 4 to 12 x 12 cells and given a kind of fruit tree, planted every
# second cell each way. Two farmers plant, tend (months 1 to 8), pick once a year and replant.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/Orchard.rsc:machine", ref "Template/Building/Orchard.rsc:model", ref "Template/Building/Orchard.rsc:map", ref "Template/Building/Orchard.rsc:zone", ref "Template/Building/Orchard.rsc:icons", ref "Template/Building/Orchard.rsc:jobs", ref "Template/Building/Orchard.rsc:work", ref "Template/Building/Orchard.rsc:clear", ref "Template/Building/Orchard.rsc:pickup", ref "Template/Building/Orchard.rsc:orchard", ref "Template/Disaster/Blight.rsc",
                     ref "Template/Building/Orchard.rsc:destroy", ref "Template/Building/Orchard.rsc:create", ref "Template/Building/Orchard.rsc:toolbar",
                     ref "Template/Building/Orchard.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Orchard.rsc" ] } ]
}

MapDescription map {
    staysOffGrid = true
    shownOnOverview = true
    mapColour = 0xFF5A8A3A
}

ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

WorkDescription jobs {
    maxWorkers = 2
    highestCount = 2
}

WorkPlaceDescription work {
    profession = ref "Game/Profession/Profession.rsc:farmer"
}

ClearAreaDescription clear {
}

AutoPickupDescription pickup {
}

# One tending ripens the fruit by a twentieth of its ripening time.
OrchardDescription orchard {
    tendingBoost = 0.05
}

# Given up, the ground goes back to open land. Listed after every part that works it, so that
# its removal reaches them all.
DestroyDescription destroy {
}

CreateDragDescription create {
    terrainClassMask = 0x4
    maxWidth = 12
    maxHeight = 12
    minWidth = 4
    minHeight = 4
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Orchard"
    stringTable = ref "Dialog/AreaToolText.rsc"
    titleKey = "OrchardTitle"
    nameKey = "OrchardName"
    toolTipKey = "OrchardTip"
    statusTexts = [ "AreaAllowed" "AreaTooSmall" "AreaTooLarge" "AreaRefused" ]
}

# The window the player opens on it.
UIDescription ui {
    dialog = ref "Dialog/EntityWindow.rsc"
    tabs = [
        { controllerType = "WorkPlaceUI" pageTemplate = ref "Dialog/EntityPanels.rsc:workPlacePanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "OrchardUI" pageTemplate = ref "Dialog/EntityPanels.rsc:orchardPanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "ControlUI" pageTemplate = ref "Dialog/EntityPanels.rsc:switchHarvestPanel" controllerConfig = ref "Dialog/EntityControls.rsc:pickNow" tabTemplate = null elementName = "slotMain" }
        { controllerType = "ControlUI" pageTemplate = ref "Dialog/EntityPanels.rsc:switchPickupPanel" controllerConfig = ref "Dialog/EntityControls.rsc:autoPickup" tabTemplate = null elementName = "slotMain" }
        { controllerType = "BuildUI" pageTemplate = ref "Dialog/EntityPanels.rsc:sitePanel" controllerConfig = null tabTemplate = null elementName = "slotSite" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:orchardStatusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
