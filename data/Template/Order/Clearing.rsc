# A clearing order: laborers fell the trees and break the rocks on the marked ground, and the
# order is gone once the ground is bare. Piles and buildings on it are left alone.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Order/Clearing.rsc:machine", ref "Template/Order/Clearing.rsc:map",
                     ref "Template/Order/Clearing.rsc:jobs", ref "Template/Order/Clearing.rsc:clear",
                     ref "Template/Order/Clearing.rsc:done", ref "Template/Order/Clearing.rsc:highlight",
                     ref "Template/Order/Clearing.rsc:create", ref "Template/Order/Clearing.rsc:toolbar" ]
}

StateMachineDescription machine {
}

MapDescription map {
    cellType = 2
}

WorkDescription jobs {
    maxWorkers = 4
    highestCount = 4
}

ClearAreaDescription clear {
    clearEverything = false
    refreshGround = false
}

ClearResourceDescription done {
}

HighlightDescription highlight {
    firstMaterial = ref "Material/Select.rsc:fill"
    secondMaterial = ref "Material/Select.rsc:band"
}

# Dragged over the ground to clear; also the mark the harvest tool leaves on each tree it picks.
CreateDragDescription create {
    terrainClassMask = 0x41C
    maxWidth = 32
    maxHeight = 32
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Clearing"
    stringTable = ref "Dialog/AreaToolText.rsc"
    titleKey = "ClearingTitle"
    nameKey = "ClearingName"
    toolTipKey = "ClearingTip"
    statusTexts = [ "AreaAllowed" "AreaTooSmall" "AreaTooLarge" "AreaRefused" ]
}
