# A wooden bridge: planks on posts across a river, one cell wide and up to 12 long.
# The bridge is one site for the whole span; its pieces are entities of their own that it places
# on the map once built, walkable and with room for boats beneath.
# Costs 4 / 0 / 0 logs / stone / iron and 2 strokes of building work a cell.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/WoodenBridge.rsc:machine",
                     ref "Template/Building/WoodenBridge.rsc:interact",
                     ref "Template/Building/WoodenBridge.rsc:map",
                     ref "Template/Building/WoodenBridge.rsc:zone",
                     ref "Template/Building/WoodenBridge.rsc:icons",
                     ref "Template/Building/WoodenBridge.rsc:storage",
                     ref "Template/Building/WoodenBridge.rsc:jobs",
                     ref "Template/Building/WoodenBridge.rsc:absorb",
                     ref "Template/Building/WoodenBridge.rsc:clear",
                     ref "Template/Building/WoodenBridge.rsc:build",
                     ref "Template/Building/WoodenBridge.rsc:pieces",
                     ref "Template/Building/WoodenBridge.rsc:destroy",
                     ref "Template/Building/WoodenBridge.rsc:highlight",
                     ref "Template/Building/WoodenBridge.rsc:create", ref "Template/Building/WoodenBridge.rsc:toolbar" ]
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
    mapColour = 0xFF8A6440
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
    acceptedFlags = 0x400
    scaleByFootprint = true
    fillOnAdd = true
    capacity = 16
}

WorkDescription jobs {
    maxWorkers = 4
    highestCount = 4
}

BuildDescription build {
    requirements = [ { count = 4 item = ref "Template/Goods/Logs.rsc" } ]
    work = 2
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
    pointList = ref "Template/Building/WoodenBridge.rsc:points"
}

MapDescription pieceMap {
    cellType = 9
}

# The end piece.
ComponentDescription end {
    updateGroup = 6
    descriptions = [ ref "Template/Building/WoodenBridge.rsc:endModel",
                     ref "Template/Building/WoodenBridge.rsc:endPicking",
                     ref "Template/Building/WoodenBridge.rsc:pieceInteract",
                     ref "Template/Building/WoodenBridge.rsc:pieceMap",
                     ref "Template/Building/WoodenBridge.rsc:endFloor",
                     ref "Template/Building/WoodenBridge.rsc:endHighlight" ]
}

ModelDescription endModel {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/WoodenBridge.rsc:endFrame" ref "Models/Scene/WoodenBridge.rsc:end" ] } ]
    defaultMeshIndex = 1
}

PickingDescription endPicking {
    meshes = [ [ ref "Models/Scene/WoodenBridge.rsc:endPick" ref "Models/Scene/WoodenBridge.rsc:endPick" ] ]
}

FloorDescription endFloor {
    floorMesh = ref "Models/Scene/WoodenBridge.rsc:endDeck"
}

HighlightDescription endHighlight {
    outlines = [ [ ref "Models/Scene/WoodenBridge.rsc:endFrameOutline" ref "Models/Scene/WoodenBridge.rsc:endOutline" ] ]
}

# The 1-cell piece.
ComponentDescription one {
    updateGroup = 6
    descriptions = [ ref "Template/Building/WoodenBridge.rsc:oneModel",
                     ref "Template/Building/WoodenBridge.rsc:onePicking",
                     ref "Template/Building/WoodenBridge.rsc:pieceInteract",
                     ref "Template/Building/WoodenBridge.rsc:pieceMap",
                     ref "Template/Building/WoodenBridge.rsc:oneFloor",
                     ref "Template/Building/WoodenBridge.rsc:oneHighlight" ]
}

ModelDescription oneModel {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/WoodenBridge.rsc:oneFrame" ref "Models/Scene/WoodenBridge.rsc:one" ] } ]
    defaultMeshIndex = 1
}

PickingDescription onePicking {
    meshes = [ [ ref "Models/Scene/WoodenBridge.rsc:onePick" ref "Models/Scene/WoodenBridge.rsc:onePick" ] ]
}

FloorDescription oneFloor {
    floorMesh = ref "Models/Scene/WoodenBridge.rsc:oneDeck"
}

HighlightDescription oneHighlight {
    outlines = [ [ ref "Models/Scene/WoodenBridge.rsc:oneFrameOutline" ref "Models/Scene/WoodenBridge.rsc:oneOutline" ] ]
}

# The 2-cell piece.
ComponentDescription two {
    updateGroup = 6
    descriptions = [ ref "Template/Building/WoodenBridge.rsc:twoModel",
                     ref "Template/Building/WoodenBridge.rsc:twoPicking",
                     ref "Template/Building/WoodenBridge.rsc:pieceInteract",
                     ref "Template/Building/WoodenBridge.rsc:pieceMap",
                     ref "Template/Building/WoodenBridge.rsc:twoFloor",
                     ref "Template/Building/WoodenBridge.rsc:twoHighlight" ]
}

ModelDescription twoModel {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/WoodenBridge.rsc:twoFrame" ref "Models/Scene/WoodenBridge.rsc:two" ] } ]
    defaultMeshIndex = 1
}

PickingDescription twoPicking {
    meshes = [ [ ref "Models/Scene/WoodenBridge.rsc:twoPick" ref "Models/Scene/WoodenBridge.rsc:twoPick" ] ]
}

FloorDescription twoFloor {
    floorMesh = ref "Models/Scene/WoodenBridge.rsc:twoDeck"
}

HighlightDescription twoHighlight {
    outlines = [ [ ref "Models/Scene/WoodenBridge.rsc:twoFrameOutline" ref "Models/Scene/WoodenBridge.rsc:twoOutline" ] ]
}

# The 4-cell piece.
ComponentDescription four {
    updateGroup = 6
    descriptions = [ ref "Template/Building/WoodenBridge.rsc:fourModel",
                     ref "Template/Building/WoodenBridge.rsc:fourPicking",
                     ref "Template/Building/WoodenBridge.rsc:pieceInteract",
                     ref "Template/Building/WoodenBridge.rsc:pieceMap",
                     ref "Template/Building/WoodenBridge.rsc:fourFloor",
                     ref "Template/Building/WoodenBridge.rsc:fourHighlight" ]
}

ModelDescription fourModel {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/WoodenBridge.rsc:fourFrame" ref "Models/Scene/WoodenBridge.rsc:four" ] } ]
    defaultMeshIndex = 1
}

PickingDescription fourPicking {
    meshes = [ [ ref "Models/Scene/WoodenBridge.rsc:fourPick" ref "Models/Scene/WoodenBridge.rsc:fourPick" ] ]
}

FloorDescription fourFloor {
    floorMesh = ref "Models/Scene/WoodenBridge.rsc:fourDeck"
}

HighlightDescription fourHighlight {
    outlines = [ [ ref "Models/Scene/WoodenBridge.rsc:fourFrameOutline" ref "Models/Scene/WoodenBridge.rsc:fourOutline" ] ]
}

# The 8-cell piece.
ComponentDescription eight {
    updateGroup = 6
    descriptions = [ ref "Template/Building/WoodenBridge.rsc:eightModel",
                     ref "Template/Building/WoodenBridge.rsc:eightPicking",
                     ref "Template/Building/WoodenBridge.rsc:pieceInteract",
                     ref "Template/Building/WoodenBridge.rsc:pieceMap",
                     ref "Template/Building/WoodenBridge.rsc:eightFloor",
                     ref "Template/Building/WoodenBridge.rsc:eightHighlight" ]
}

ModelDescription eightModel {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/WoodenBridge.rsc:eightFrame" ref "Models/Scene/WoodenBridge.rsc:eight" ] } ]
    defaultMeshIndex = 1
}

PickingDescription eightPicking {
    meshes = [ [ ref "Models/Scene/WoodenBridge.rsc:eightPick" ref "Models/Scene/WoodenBridge.rsc:eightPick" ] ]
}

FloorDescription eightFloor {
    floorMesh = ref "Models/Scene/WoodenBridge.rsc:eightDeck"
}

HighlightDescription eightHighlight {
    outlines = [ [ ref "Models/Scene/WoodenBridge.rsc:eightFrameOutline" ref "Models/Scene/WoodenBridge.rsc:eightOutline" ] ]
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
    pieces = [ ref "Template/Building/WoodenBridge.rsc:end" ref "Template/Building/WoodenBridge.rsc:one"
               ref "Template/Building/WoodenBridge.rsc:two" ref "Template/Building/WoodenBridge.rsc:four"
               ref "Template/Building/WoodenBridge.rsc:eight" ]
    longestSpan = 12
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "WoodenBridge"
    stringTable = ref "Dialog/AreaToolText.rsc"
    titleKey = "WoodenBridgeTitle"
    nameKey = "WoodenBridgeName"
    toolTipKey = "WoodenBridgeTip"
    statusTexts = [ "BridgeAllowed" "AreaTooSmall" "AreaTooLarge" "BridgeRefused" ]
}
