# A fence around a pasture, dragged out as a rectangle: split rails on every border cell and a
# gate. The fence is one site for the whole ring; its pieces are entities of their own that it
# places on the map once built.
# Costs 1 / 0 / 0 logs / stone / iron and 1 stroke of building work a cell.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Building/Fence.rsc:machine",
                     ref "Template/Building/Fence.rsc:interact",
                     ref "Template/Building/Fence.rsc:map",
                     ref "Template/Building/Fence.rsc:zone",
                     ref "Template/Building/Fence.rsc:icons",
                     ref "Template/Building/Fence.rsc:storage",
                     ref "Template/Building/Fence.rsc:jobs",
                     ref "Template/Building/Fence.rsc:build",
                     ref "Template/Building/Fence.rsc:pieces",
                     ref "Template/Building/Fence.rsc:destroy",
                     ref "Template/Building/Fence.rsc:highlight",
                     ref "Template/Building/Fence.rsc:create", ref "Template/Building/Fence.rsc:toolbar" ]
}

StateMachineDescription machine {
}

InteractDescription interact {
}

MapDescription map {
    cellType = 5
}

# The planned fence holds the cells of its ring, so nothing is built across it; the ground
# inside stays free.
ZoneDescription zone {
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
    iconSize = 1.5
}

StorageDescription storage {
    acceptedFlags = 0x400
}

WorkDescription jobs {
    maxWorkers = 4
    highestCount = 4
}

BuildDescription build {
    requirements = [ { count = 1 item = ref "Template/Goods/Logs.rsc" } ]
    work = 1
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
        { name = "build" position = { y = -0.8 } yaw = 180 }
    ]
}

InteractDescription pieceInteract {
    pointList = ref "Template/Building/Fence.rsc:points"
}

# Rails stop people and animals; the gate lets them through.
MapDescription pieceMap {
    cellType = 5
}

MapDescription gateMap {
    cellType = 11
}

ComponentDescription gate {
    updateGroup = 6
    descriptions = [ ref "Template/Building/Fence.rsc:gateModel",
                     ref "Template/Building/Fence.rsc:gatePicking",
                     ref "Template/Building/Fence.rsc:pieceInteract",
                     ref "Template/Building/Fence.rsc:gateMap",
                     ref "Template/Building/Fence.rsc:gateHighlight",
                     ref "Template/Building/Fence.rsc:gatePlacement" ]
}

ModelDescription gateModel {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Fence.rsc:gateFrame" ref "Models/Scene/Fence.rsc:gate" ] } ]
    defaultMeshIndex = 1
}

PickingDescription gatePicking {
    meshes = [ [ ref "Models/Scene/Fence.rsc:gatePick" ref "Models/Scene/Fence.rsc:gatePick" ] ]
}

HighlightDescription gateHighlight {
    outlines = [ [ ref "Models/Scene/Fence.rsc:gateFrameOutline" ref "Models/Scene/Fence.rsc:gateOutline" ] ]
}

# The gate's size on the fence: one cell of the ring.
CreatePlacedDescription gatePlacement {
    terrainClassMask = 0x41C
    width = 1
    height = 1
}

ComponentDescription endPiece {
    updateGroup = 6
    descriptions = [ ref "Template/Building/Fence.rsc:endPieceModel",
                     ref "Template/Building/Fence.rsc:endPiecePicking",
                     ref "Template/Building/Fence.rsc:pieceInteract",
                     ref "Template/Building/Fence.rsc:pieceMap",
                     ref "Template/Building/Fence.rsc:endPieceHighlight" ]
}

ModelDescription endPieceModel {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Fence.rsc:endPieceFrame" ref "Models/Scene/Fence.rsc:endPiece" ] } ]
    defaultMeshIndex = 1
}

PickingDescription endPiecePicking {
    meshes = [ [ ref "Models/Scene/Fence.rsc:endPiecePick" ref "Models/Scene/Fence.rsc:endPiecePick" ] ]
}

HighlightDescription endPieceHighlight {
    outlines = [ [ ref "Models/Scene/Fence.rsc:endPieceFrameOutline" ref "Models/Scene/Fence.rsc:endPieceOutline" ] ]
}

ComponentDescription cornerPiece {
    updateGroup = 6
    descriptions = [ ref "Template/Building/Fence.rsc:cornerPieceModel",
                     ref "Template/Building/Fence.rsc:cornerPiecePicking",
                     ref "Template/Building/Fence.rsc:pieceInteract",
                     ref "Template/Building/Fence.rsc:pieceMap",
                     ref "Template/Building/Fence.rsc:cornerPieceHighlight" ]
}

ModelDescription cornerPieceModel {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Fence.rsc:cornerPieceFrame" ref "Models/Scene/Fence.rsc:cornerPiece" ] } ]
    defaultMeshIndex = 1
}

PickingDescription cornerPiecePicking {
    meshes = [ [ ref "Models/Scene/Fence.rsc:cornerPiecePick" ref "Models/Scene/Fence.rsc:cornerPiecePick" ] ]
}

HighlightDescription cornerPieceHighlight {
    outlines = [ [ ref "Models/Scene/Fence.rsc:cornerPieceFrameOutline" ref "Models/Scene/Fence.rsc:cornerPieceOutline" ] ]
}

ComponentDescription singlePiece {
    updateGroup = 6
    descriptions = [ ref "Template/Building/Fence.rsc:singlePieceModel",
                     ref "Template/Building/Fence.rsc:singlePiecePicking",
                     ref "Template/Building/Fence.rsc:pieceInteract",
                     ref "Template/Building/Fence.rsc:pieceMap",
                     ref "Template/Building/Fence.rsc:singlePieceHighlight" ]
}

ModelDescription singlePieceModel {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Fence.rsc:singlePieceFrame" ref "Models/Scene/Fence.rsc:singlePiece" ] } ]
    defaultMeshIndex = 1
}

PickingDescription singlePiecePicking {
    meshes = [ [ ref "Models/Scene/Fence.rsc:singlePiecePick" ref "Models/Scene/Fence.rsc:singlePiecePick" ] ]
}

HighlightDescription singlePieceHighlight {
    outlines = [ [ ref "Models/Scene/Fence.rsc:singlePieceFrameOutline" ref "Models/Scene/Fence.rsc:singlePieceOutline" ] ]
}

ComponentDescription doublePiece {
    updateGroup = 6
    descriptions = [ ref "Template/Building/Fence.rsc:doublePieceModel",
                     ref "Template/Building/Fence.rsc:doublePiecePicking",
                     ref "Template/Building/Fence.rsc:pieceInteract",
                     ref "Template/Building/Fence.rsc:pieceMap",
                     ref "Template/Building/Fence.rsc:doublePieceHighlight" ]
}

ModelDescription doublePieceModel {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Fence.rsc:doublePieceFrame" ref "Models/Scene/Fence.rsc:doublePiece" ] } ]
    defaultMeshIndex = 1
}

PickingDescription doublePiecePicking {
    meshes = [ [ ref "Models/Scene/Fence.rsc:doublePiecePick" ref "Models/Scene/Fence.rsc:doublePiecePick" ] ]
}

HighlightDescription doublePieceHighlight {
    outlines = [ [ ref "Models/Scene/Fence.rsc:doublePieceFrameOutline" ref "Models/Scene/Fence.rsc:doublePieceOutline" ] ]
}

ComponentDescription alternateDoublePiece {
    updateGroup = 6
    descriptions = [ ref "Template/Building/Fence.rsc:alternateDoublePieceModel",
                     ref "Template/Building/Fence.rsc:alternateDoublePiecePicking",
                     ref "Template/Building/Fence.rsc:pieceInteract",
                     ref "Template/Building/Fence.rsc:pieceMap",
                     ref "Template/Building/Fence.rsc:alternateDoublePieceHighlight" ]
}

ModelDescription alternateDoublePieceModel {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Fence.rsc:alternateDoublePieceFrame" ref "Models/Scene/Fence.rsc:alternateDoublePiece" ] } ]
    defaultMeshIndex = 1
}

PickingDescription alternateDoublePiecePicking {
    meshes = [ [ ref "Models/Scene/Fence.rsc:alternateDoublePiecePick" ref "Models/Scene/Fence.rsc:alternateDoublePiecePick" ] ]
}

HighlightDescription alternateDoublePieceHighlight {
    outlines = [ [ ref "Models/Scene/Fence.rsc:alternateDoublePieceFrameOutline" ref "Models/Scene/Fence.rsc:alternateDoublePieceOutline" ] ]
}

# A ring of rails around open, slow or rough ground, its gate in the middle of a side.
CreateFencedDescription create {
    terrainClassMask = 0x41C
    pieces = [ ref "Template/Building/Fence.rsc:gate" ref "Template/Building/Fence.rsc:endPiece"
               ref "Template/Building/Fence.rsc:cornerPiece" ref "Template/Building/Fence.rsc:singlePiece"
               ref "Template/Building/Fence.rsc:doublePiece" ref "Template/Building/Fence.rsc:alternateDoublePiece" ]
    maxWidth = 24
    maxHeight = 24
    minWidth = 3
    minHeight = 3
    gateOnSide = true
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Fence"
    stringTable = ref "Dialog/AreaToolText.rsc"
    titleKey = "FenceTitle"
    nameKey = "FenceName"
    toolTipKey = "FenceTip"
    statusTexts = [ "AreaAllowed" "AreaTooSmall" "AreaTooLarge" "AreaRefused" ]
}
