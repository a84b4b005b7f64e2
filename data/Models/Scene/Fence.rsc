# A fence of split rails: the gate (two cells), the end beside a gate, the corner, and one-
# and two-cell lengths, one of them with a stile. Each lies along x; the frame is its posts.

GraphicsMesh gate {
    shapes = [
        { colour = 0xFF7A5A3A
          position = { x = -0.95 } size = { x = 0.14 y = 0.14 z = 1.1 } }
        { colour = 0xFF7A5A3A
          position = { x = 0.95 } size = { x = 0.14 y = 0.14 z = 1.1 } }
        { colour = 0xFF8A6A44
          position = { x = -0.45 z = 0.2 } size = { x = 0.85 y = 0.06 z = 0.75 } }
        { colour = 0xFF8A6A44
          position = { x = 0.45 z = 0.2 } size = { x = 0.85 y = 0.06 z = 0.75 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh gateFrame {
    shapes = [
        { colour = 0xFF7A5A3A
          position = { x = -0.95 } size = { x = 0.14 y = 0.14 z = 1.1 } }
        { colour = 0xFF7A5A3A
          position = { x = 0.95 } size = { x = 0.14 y = 0.14 z = 1.1 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

PickingMesh gatePick {
    meshes = [ { vertices = [ { x = -1 y = -0.2 z = 0 } { x = 1 y = -0.2 z = 0 } { x = 1 y = 0.2 z = 0 } { x = -1 y = 0.2 z = 0 } { x = -1 y = -0.2 z = 1.1 } { x = 1 y = -0.2 z = 1.1 } { x = 1 y = 0.2 z = 1.1 } { x = -1 y = 0.2 z = 1.1 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

EdgeMesh gateOutline {
    mesh = ref "Models/Scene/Fence.rsc:gate"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh gateFrameOutline {
    mesh = ref "Models/Scene/Fence.rsc:gateFrame"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

GraphicsMesh endPiece {
    shapes = [
        { colour = 0xFF7A5A3A
          position = { x = 0.4 } size = { x = 0.14 y = 0.14 z = 1.1 } }
        { colour = 0xFF9A7A52
          position = { x = -0.05 z = 0.4 } size = { x = 0.9 y = 0.06 z = 0.08 } }
        { colour = 0xFF9A7A52
          position = { x = -0.05 z = 0.8 } size = { x = 0.9 y = 0.06 z = 0.08 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh endPieceFrame {
    shapes = [
        { colour = 0xFF7A5A3A
          position = { x = 0.4 } size = { x = 0.14 y = 0.14 z = 1.1 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

PickingMesh endPiecePick {
    meshes = [ { vertices = [ { x = -0.5 y = -0.2 z = 0 } { x = 0.5 y = -0.2 z = 0 } { x = 0.5 y = 0.2 z = 0 } { x = -0.5 y = 0.2 z = 0 } { x = -0.5 y = -0.2 z = 1.1 } { x = 0.5 y = -0.2 z = 1.1 } { x = 0.5 y = 0.2 z = 1.1 } { x = -0.5 y = 0.2 z = 1.1 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

EdgeMesh endPieceOutline {
    mesh = ref "Models/Scene/Fence.rsc:endPiece"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh endPieceFrameOutline {
    mesh = ref "Models/Scene/Fence.rsc:endPieceFrame"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

GraphicsMesh cornerPiece {
    shapes = [
        { colour = 0xFF7A5A3A
          size = { x = 0.14 y = 0.14 z = 1.1 } }
        { colour = 0xFF9A7A52
          position = { x = 0.25 z = 0.4 } size = { x = 0.5 y = 0.06 z = 0.08 } }
        { colour = 0xFF9A7A52
          position = { x = 0.25 z = 0.8 } size = { x = 0.5 y = 0.06 z = 0.08 } }
        { colour = 0xFF9A7A52
          position = { y = 0.25 z = 0.4 } size = { x = 0.06 y = 0.5 z = 0.08 } }
        { colour = 0xFF9A7A52
          position = { y = 0.25 z = 0.8 } size = { x = 0.06 y = 0.5 z = 0.08 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh cornerPieceFrame {
    shapes = [
        { colour = 0xFF7A5A3A
          size = { x = 0.14 y = 0.14 z = 1.1 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

PickingMesh cornerPiecePick {
    meshes = [ { vertices = [ { x = -0.5 y = -0.2 z = 0 } { x = 0.5 y = -0.2 z = 0 } { x = 0.5 y = 0.2 z = 0 } { x = -0.5 y = 0.2 z = 0 } { x = -0.5 y = -0.2 z = 1.1 } { x = 0.5 y = -0.2 z = 1.1 } { x = 0.5 y = 0.2 z = 1.1 } { x = -0.5 y = 0.2 z = 1.1 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

EdgeMesh cornerPieceOutline {
    mesh = ref "Models/Scene/Fence.rsc:cornerPiece"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh cornerPieceFrameOutline {
    mesh = ref "Models/Scene/Fence.rsc:cornerPieceFrame"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

GraphicsMesh singlePiece {
    shapes = [
        { colour = 0xFF7A5A3A
          size = { x = 0.14 y = 0.14 z = 1.1 } }
        { colour = 0xFF9A7A52
          position = { z = 0.4 } size = { x = 1 y = 0.06 z = 0.08 } }
        { colour = 0xFF9A7A52
          position = { z = 0.8 } size = { x = 1 y = 0.06 z = 0.08 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh singlePieceFrame {
    shapes = [
        { colour = 0xFF7A5A3A
          size = { x = 0.14 y = 0.14 z = 1.1 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

PickingMesh singlePiecePick {
    meshes = [ { vertices = [ { x = -0.5 y = -0.2 z = 0 } { x = 0.5 y = -0.2 z = 0 } { x = 0.5 y = 0.2 z = 0 } { x = -0.5 y = 0.2 z = 0 } { x = -0.5 y = -0.2 z = 1.1 } { x = 0.5 y = -0.2 z = 1.1 } { x = 0.5 y = 0.2 z = 1.1 } { x = -0.5 y = 0.2 z = 1.1 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

EdgeMesh singlePieceOutline {
    mesh = ref "Models/Scene/Fence.rsc:singlePiece"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh singlePieceFrameOutline {
    mesh = ref "Models/Scene/Fence.rsc:singlePieceFrame"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

GraphicsMesh doublePiece {
    shapes = [
        { colour = 0xFF7A5A3A
          position = { x = -0.5 } size = { x = 0.14 y = 0.14 z = 1.1 } }
        { colour = 0xFF7A5A3A
          position = { x = 0.5 } size = { x = 0.14 y = 0.14 z = 1.1 } }
        { colour = 0xFF9A7A52
          position = { z = 0.4 } size = { x = 2 y = 0.06 z = 0.08 } }
        { colour = 0xFF9A7A52
          position = { z = 0.8 } size = { x = 2 y = 0.06 z = 0.08 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh doublePieceFrame {
    shapes = [
        { colour = 0xFF7A5A3A
          position = { x = -0.5 } size = { x = 0.14 y = 0.14 z = 1.1 } }
        { colour = 0xFF7A5A3A
          position = { x = 0.5 } size = { x = 0.14 y = 0.14 z = 1.1 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

PickingMesh doublePiecePick {
    meshes = [ { vertices = [ { x = -1 y = -0.2 z = 0 } { x = 1 y = -0.2 z = 0 } { x = 1 y = 0.2 z = 0 } { x = -1 y = 0.2 z = 0 } { x = -1 y = -0.2 z = 1.1 } { x = 1 y = -0.2 z = 1.1 } { x = 1 y = 0.2 z = 1.1 } { x = -1 y = 0.2 z = 1.1 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

EdgeMesh doublePieceOutline {
    mesh = ref "Models/Scene/Fence.rsc:doublePiece"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh doublePieceFrameOutline {
    mesh = ref "Models/Scene/Fence.rsc:doublePieceFrame"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

GraphicsMesh alternateDoublePiece {
    shapes = [
        { colour = 0xFF7A5A3A
          position = { x = -0.5 } size = { x = 0.14 y = 0.14 z = 1.1 } }
        { colour = 0xFF7A5A3A
          position = { x = 0.5 } size = { x = 0.14 y = 0.14 z = 1.1 } }
        { colour = 0xFF9A7A52
          position = { z = 0.4 } size = { x = 2 y = 0.06 z = 0.08 } }
        { colour = 0xFF9A7A52
          position = { z = 0.8 } size = { x = 2 y = 0.06 z = 0.08 } }
        { kind = "prism" colour = 0xFF7A5A3A
          size = { x = 0.5 y = 0.3 z = 0.35 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh alternateDoublePieceFrame {
    shapes = [
        { colour = 0xFF7A5A3A
          position = { x = -0.5 } size = { x = 0.14 y = 0.14 z = 1.1 } }
        { colour = 0xFF7A5A3A
          position = { x = 0.5 } size = { x = 0.14 y = 0.14 z = 1.1 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

PickingMesh alternateDoublePiecePick {
    meshes = [ { vertices = [ { x = -1 y = -0.2 z = 0 } { x = 1 y = -0.2 z = 0 } { x = 1 y = 0.2 z = 0 } { x = -1 y = 0.2 z = 0 } { x = -1 y = -0.2 z = 1.1 } { x = 1 y = -0.2 z = 1.1 } { x = 1 y = 0.2 z = 1.1 } { x = -1 y = 0.2 z = 1.1 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

EdgeMesh alternateDoublePieceOutline {
    mesh = ref "Models/Scene/Fence.rsc:alternateDoublePiece"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh alternateDoublePieceFrameOutline {
    mesh = ref "Models/Scene/Fence.rsc:alternateDoublePieceFrame"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}
