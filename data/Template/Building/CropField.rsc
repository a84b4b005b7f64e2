# A crop field: dragged out from 4 x 4 to 16 x 16 cells and given a crop. Once its ground is clear it
# waits for spring (months 0 to 2, 33 F or warmer), is sown, tended and reaped by two farmers, and is
# cleared again for the next year.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/CropField.rsc:machine", ref "Template/Building/CropField.rsc:model", ref "Template/Building/CropField.rsc:map", ref "Template/Building/CropField.rsc:zone", ref "Template/Building/CropField.rsc:icons", ref "Template/Building/CropField.rsc:jobs", ref "Template/Building/CropField.rsc:work", ref "Template/Building/CropField.rsc:tracker", ref "Template/Building/CropField.rsc:clear", ref "Template/Building/CropField.rsc:pickup", ref "Template/Building/CropField.rsc:field", ref "Template/Disaster/Blight.rsc",
                     ref "Template/Building/CropField.rsc:destroy", ref "Template/Building/CropField.rsc:create", ref "Template/Building/CropField.rsc:toolbar",
                     ref "Template/Building/CropField.rsc:ui" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Field.rsc" ] } ]
}

# Crops stand on the field's cells: the field claims them as its zone, not as its ground.
MapDescription map {
    staysOffGrid = true
    shownOnOverview = true
    mapColour = 0xFF9A8A40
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

# Tallies the year's harvest: the goal of reaping three kinds of crops reads it.
TrackerDescription tracker {
}

ClearAreaDescription clear {
}

AutoPickupDescription pickup {
}

# One tending brings a crop on by a fiftieth of its growing time.
CropFieldDescription field {
    tendingBoost = 0.02
}

# Given up, the ground goes back to open land. Listed after every part that works it, so that
# its removal reaches them all.
DestroyDescription destroy {
}

CreateDragDescription create {
    terrainClassMask = 0x4
    maxWidth = 16
    maxHeight = 16
    minWidth = 4
    minHeight = 4
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "CropField"
    stringTable = ref "Dialog/AreaToolText.rsc"
    titleKey = "CropFieldTitle"
    nameKey = "CropFieldName"
    toolTipKey = "CropFieldTip"
    statusTexts = [ "AreaAllowed" "AreaTooSmall" "AreaTooLarge" "AreaRefused" ]
}

# The window the player opens on it.
UIDescription ui {
    dialog = ref "Dialog/EntityWindow.rsc"
    tabs = [
        { controllerType = "WorkPlaceUI" pageTemplate = ref "Dialog/EntityPanels.rsc:workPlacePanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "CropUI" pageTemplate = ref "Dialog/EntityPanels.rsc:cropPanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "ControlUI" pageTemplate = ref "Dialog/EntityPanels.rsc:switchSowPanel" controllerConfig = ref "Dialog/EntityControls.rsc:sowNow" tabTemplate = null elementName = "slotMain" }
        { controllerType = "ControlUI" pageTemplate = ref "Dialog/EntityPanels.rsc:switchHarvestPanel" controllerConfig = ref "Dialog/EntityControls.rsc:harvestNow" tabTemplate = null elementName = "slotMain" }
        { controllerType = "ControlUI" pageTemplate = ref "Dialog/EntityPanels.rsc:switchPickupPanel" controllerConfig = ref "Dialog/EntityControls.rsc:autoPickup" tabTemplate = null elementName = "slotMain" }
        { controllerType = "BuildUI" pageTemplate = ref "Dialog/EntityPanels.rsc:sitePanel" controllerConfig = null tabTemplate = null elementName = "slotSite" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:cropStatusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
