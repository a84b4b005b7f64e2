# A stone bridge: a paved deck on piers across a river, one cell wide and up to 16 long.
# The bridge is one site for the whole span; its pieces are entities of their own that it places
# on the map once built, walkable and with room for boats beneath.
# Costs 0 / 4 / 0 logs / stone / iron and 3 strokes of building work a cell.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/StoneBridge.rsc:machine",
                     ref "Template/Building/StoneBridge.rsc:interact",
                     ref "Template/Building/StoneBridge.rsc:map",
                     ref "Template/Building/StoneBridge.rsc:zone",
                     ref "Template/Building/StoneBridge.rsc:icons",
                     ref "Template/Building/StoneBridge.rsc:storage",
                     ref "Template/Building/StoneBridge.rsc:jobs",
                     ref "Template/Building/StoneBridge.rsc:absorb",
                     ref "Template/Building/StoneBridge.rsc:clear",
                     ref "Template/Building/StoneBridge.rsc:build",
                     ref "Template/Building/StoneBridge.rsc:pieces",
                     ref "Template/Building/StoneBridge.rsc:destroy",
                     ref "Template/Building/StoneBridge.rsc:highlight",
                     ref "Template/Building/StoneBridge.rsc:create", ref "Template/Building/StoneBridge.rsc:toolbar" ]
}

StateMachineDescription machine {
}

InteractDescription interact {
}

# The pieces hold the cells; the whole bridge only marks them on the overview.
MapDescription map {
    cellType = 9
    staysOffGrid = true
    shownOnOverview = true
    mapColour = 0xFF8E8A82
}

# The planned bridge holds the cells of its pieces, so no other bridge or road is laid there.
ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

# Room for what its cells need, so that material lying on its ground is taken in as delivered.
StorageDescription storage {
    acceptedFlags = 0x800
    scaleByFootprint = true
    fillOnAdd = true
    capacity = 16
}

WorkDescription jobs {
    maxWorkers = 4
    highestCount = 4
}

BuildDescription build {
    requirements = [ { count = 4 item = ref "Template/Goods/Stone.rsc" } ]
    work = 3
}

AbsorbResourceDescription absorb {
}

# Trees and rocks on its banks must go; the water is left as it is.
ClearAreaDescription clear {
    clearEverything = false
    refreshGround = false
}

DestroyDescription destroy {
}

MultiObjectDescription pieces {
}

HighlightDescription highlight {
    firstMaterial = ref "Material/Select.rsc:fill"
    secondMaterial = ref "Material/Select.rsc:band"
}

PointList points {
    points = [
        { name = "build" position = { x = 1.0 } yaw = 90 }
    ]
}

InteractDescription pieceInteract {
    pointList = ref "Template/Building/StoneBridge.rsc:points"
}

MapDescription pieceMap {
    cellType = 9
}

# The end piece.
ComponentDescription end {
    updateGroup = 6
    descriptions = [ ref "Template/Building/StoneBridge.rsc:endModel",
                     ref "Template/Building/StoneBridge.rsc:endPicking",
                     ref "Template/Building/StoneBridge.rsc:pieceInteract",
                     ref "Template/Building/StoneBridge.rsc:pieceMap",
                     ref "Template/Building/StoneBridge.rsc:endFloor",
                     ref "Template/Building/StoneBridge.rsc:endHighlight" ]
}

ModelDescription endModel {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/StoneBridge.rsc:endFrame" ref "Models/Scene/StoneBridge.rsc:end" ] } ]
    defaultMeshIndex = 1
}

PickingDescription endPicking {
    meshes = [ [ ref "Models/Scene/StoneBridge.rsc:endPick" ref "Models/Scene/StoneBridge.rsc:endPick" ] ]
}

FloorDescription endFloor {
    floorMesh = ref "Models/Scene/StoneBridge.rsc:endDeck"
}

HighlightDescription endHighlight {
    outlines = [ [ ref "Models/Scene/StoneBridge.rsc:endFrameOutline" ref "Models/Scene/StoneBridge.rsc:endOutline" ] ]
}

# The 1-cell piece.
ComponentDescription one {
    updateGroup = 6
    descriptions = [ ref "Template/Building/StoneBridge.rsc:oneModel",
                     ref "Template/Building/StoneBridge.rsc:onePicking",
                     ref "Template/Building/StoneBridge.rsc:pieceInteract",
                     ref "Template/Building/StoneBridge.rsc:pieceMap",
                     ref "Template/Building/StoneBridge.rsc:oneFloor",
                     ref "Template/Building/StoneBridge.rsc:oneHighlight" ]
}

ModelDescription oneModel {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/StoneBridge.rsc:oneFrame" ref "Models/Scene/StoneBridge.rsc:one" ] } ]
    defaultMeshIndex = 1
}

PickingDescription onePicking {
    meshes = [ [ ref "Models/Scene/StoneBridge.rsc:onePick" ref "Models/Scene/StoneBridge.rsc:onePick" ] ]
}

FloorDescription oneFloor {
    floorMesh = ref "Models/Scene/StoneBridge.rsc:oneDeck"
}

HighlightDescription oneHighlight {
    outlines = [ [ ref "Models/Scene/StoneBridge.rsc:oneFrameOutline" ref "Models/Scene/StoneBridge.rsc:oneOutline" ] ]
}

# The 2-cell piece.
ComponentDescription two {
    updateGroup = 6
    descriptions = [ ref "Template/Building/StoneBridge.rsc:twoModel",
                     ref "Template/Building/StoneBridge.rsc:twoPicking",
                     ref "Template/Building/StoneBridge.rsc:pieceInteract",
                     ref "Template/Building/StoneBridge.rsc:pieceMap",
                     ref "Template/Building/StoneBridge.rsc:twoFloor",
                     ref "Template/Building/StoneBridge.rsc:twoHighlight" ]
}

ModelDescription twoModel {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/StoneBridge.rsc:twoFrame" ref "Models/Scene/StoneBridge.rsc:two" ] } ]
    defaultMeshIndex = 1
}

PickingDescription twoPicking {
    meshes = [ [ ref "Models/Scene/StoneBridge.rsc:twoPick" ref "Models/Scene/StoneBridge.rsc:twoPick" ] ]
}

FloorDescription twoFloor {
    floorMesh = ref "Models/Scene/StoneBridge.rsc:twoDeck"
}

HighlightDescription twoHighlight {
    outlines = [ [ ref "Models/Scene/StoneBridge.rsc:twoFrameOutline" ref "Models/Scene/StoneBridge.rsc:twoOutline" ] ]
}

# The 4-cell piece.
ComponentDescription four {
    updateGroup = 6
    descriptions = [ ref "Template/Building/StoneBridge.rsc:fourModel",
                     ref "Template/Building/StoneBridge.rsc:fourPicking",
                     ref "Template/Building/StoneBridge.rsc:pieceInteract",
                     ref "Template/Building/StoneBridge.rsc:pieceMap",
                     ref "Template/Building/StoneBridge.rsc:fourFloor",
                     ref "Template/Building/StoneBridge.rsc:fourHighlight" ]
}

ModelDescription fourModel {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/StoneBridge.rsc:fourFrame" ref "Models/Scene/StoneBridge.rsc:four" ] } ]
    defaultMeshIndex = 1
}

PickingDescription fourPicking {
    meshes = [ [ ref "Models/Scene/StoneBridge.rsc:fourPick" ref "Models/Scene/StoneBridge.rsc:fourPick" ] ]
}

FloorDescription fourFloor {
    floorMesh = ref "Models/Scene/StoneBridge.rsc:fourDeck"
}

HighlightDescription fourHighlight {
    outlines = [ [ ref "Models/Scene/StoneBridge.rsc:fourFrameOutline" ref "Models/Scene/StoneBridge.rsc:fourOutline" ] ]
}

# The 8-cell piece.
ComponentDescription eight {
    updateGroup = 6
    descriptions = [ ref "Template/Building/StoneBridge.rsc:eightModel",
                     ref "Template/Building/StoneBridge.rsc:eightPicking",
                     ref "Template/Building/StoneBridge.rsc:pieceInteract",
                     ref "Template/Building/StoneBridge.rsc:pieceMap",
                     ref "Template/Building/StoneBridge.rsc:eightFloor",
                     ref "Template/Building/StoneBridge.rsc:eightHighlight" ]
}

ModelDescription eightModel {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/StoneBridge.rsc:eightFrame" ref "Models/Scene/StoneBridge.rsc:eight" ] } ]
    defaultMeshIndex = 1
}

PickingDescription eightPicking {
    meshes = [ [ ref "Models/Scene/StoneBridge.rsc:eightPick" ref "Models/Scene/StoneBridge.rsc:eightPick" ] ]
}

FloorDescription eightFloor {
    floorMesh = ref "Models/Scene/StoneBridge.rsc:eightDeck"
}

HighlightDescription eightHighlight {
    outlines = [ [ ref "Models/Scene/StoneBridge.rsc:eightFrameOutline" ref "Models/Scene/StoneBridge.rsc:eightOutline" ] ]
}

# Across shallow and deep water and fords, with deep water somewhere under it, from level or
# rough ground on one bank to the other; one cell wide, so nothing is asked of the cells beside.
CreateBridgeDescription create {
    spanMask = 0x380
    previewMask = 0
    deepMask = 0x100
    bankMask = 0xC1C
    sideMask = 0xF9C
    sideHalfWidth = 0
    pieces = [ ref "Template/Building/StoneBridge.rsc:end" ref "Template/Building/StoneBridge.rsc:one"
               ref "Template/Building/StoneBridge.rsc:two" ref "Template/Building/StoneBridge.rsc:four"
               ref "Template/Building/StoneBridge.rsc:eight" ]
    longestSpan = 16
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "StoneBridge"
    stringTable = ref "Dialog/AreaToolText.rsc"
    titleKey = "StoneBridgeTitle"
    nameKey = "StoneBridgeName"
    toolTipKey = "StoneBridgeTip"
    statusTexts = [ "BridgeAllowed" "AreaTooSmall" "AreaTooLarge" "BridgeRefused" ]
}
