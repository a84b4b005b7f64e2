# A stone bridge: a paved deck on piers across a river, one cell wide and up to 16 long.
# Its pieces lie along x: an end piece (its bank side towards +x) and spans of 1, 2, 4 and 8
# cells; each has its finished mesh and the bare frame it is built from, a picking box and the
# deck that citizens walk on.

GraphicsMesh end {
    shapes = [
        { colour = 0xFF6E6A62
          position = { x = -0.2 } size = { x = 0.6 y = 1 z = 0.4 } }
        { colour = 0xFF8E8A82
          position = { z = 0.35 } size = { x = 1 y = 1 z = 0.15 } }
        { colour = 0xFF7A766E
          position = { x = -0.1 y = -0.45 z = 0.5 } size = { x = 0.8 y = 0.08 z = 0.5 } }
        { colour = 0xFF7A766E
          position = { x = -0.1 y = 0.45 z = 0.5 } size = { x = 0.8 y = 0.08 z = 0.5 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh endFrame {
    shapes = [
        { colour = 0xFF6E6A62
          position = { z = -1 } size = { x = 0.25 y = 0.8 z = 1.35 } }
        { colour = 0xFF7A766E
          position = { z = 0.3 } size = { x = 1 y = 0.3 z = 0.1 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

PickingMesh endPick {
    meshes = [ { vertices = [ { x = -0.5 y = -0.5 z = 0.3 } { x = 0.5 y = -0.5 z = 0.3 } { x = 0.5 y = 0.5 z = 0.3 } { x = -0.5 y = 0.5 z = 0.3 } { x = -0.5 y = -0.5 z = 1 } { x = 0.5 y = -0.5 z = 1 } { x = 0.5 y = 0.5 z = 1 } { x = -0.5 y = 0.5 z = 1 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

PickingMesh endDeck {
    meshes = [ { vertices = [ { x = -0.5 y = -0.5 z = 0.5 } { x = 0.5 y = -0.5 z = 0.5 } { x = 0.5 y = 0.5 z = 0.5 } { x = -0.5 y = 0.5 z = 0.5 } ] triangles = [ 0, 1, 2, 0, 2, 3 ] } ]
}

EdgeMesh endOutline {
    mesh = ref "Models/Scene/StoneBridge.rsc:end"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh endFrameOutline {
    mesh = ref "Models/Scene/StoneBridge.rsc:endFrame"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

GraphicsMesh one {
    shapes = [
        { colour = 0xFF8E8A82
          position = { z = 0.35 } size = { x = 1 y = 1 z = 0.15 } }
        { colour = 0xFF7A766E
          position = { y = -0.45 z = 0.5 } size = { x = 1 y = 0.08 z = 0.5 } }
        { colour = 0xFF7A766E
          position = { y = 0.45 z = 0.5 } size = { x = 1 y = 0.08 z = 0.5 } }
        { colour = 0xFF6E6A62
          position = { z = -1 } size = { x = 0.3 y = 0.9 z = 1.35 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh oneFrame {
    shapes = [
        { colour = 0xFF6E6A62
          position = { z = -1 } size = { x = 0.25 y = 0.8 z = 1.35 } }
        { colour = 0xFF7A766E
          position = { z = 0.3 } size = { x = 1 y = 0.3 z = 0.1 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

PickingMesh onePick {
    meshes = [ { vertices = [ { x = -0.5 y = -0.5 z = 0.3 } { x = 0.5 y = -0.5 z = 0.3 } { x = 0.5 y = 0.5 z = 0.3 } { x = -0.5 y = 0.5 z = 0.3 } { x = -0.5 y = -0.5 z = 1 } { x = 0.5 y = -0.5 z = 1 } { x = 0.5 y = 0.5 z = 1 } { x = -0.5 y = 0.5 z = 1 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

PickingMesh oneDeck {
    meshes = [ { vertices = [ { x = -0.5 y = -0.5 z = 0.5 } { x = 0.5 y = -0.5 z = 0.5 } { x = 0.5 y = 0.5 z = 0.5 } { x = -0.5 y = 0.5 z = 0.5 } ] triangles = [ 0, 1, 2, 0, 2, 3 ] } ]
}

EdgeMesh oneOutline {
    mesh = ref "Models/Scene/StoneBridge.rsc:one"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh oneFrameOutline {
    mesh = ref "Models/Scene/StoneBridge.rsc:oneFrame"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

GraphicsMesh two {
    shapes = [
        { colour = 0xFF8E8A82
          position = { z = 0.35 } size = { x = 2 y = 1 z = 0.15 } }
        { colour = 0xFF7A766E
          position = { y = -0.45 z = 0.5 } size = { x = 2 y = 0.08 z = 0.5 } }
        { colour = 0xFF7A766E
          position = { y = 0.45 z = 0.5 } size = { x = 2 y = 0.08 z = 0.5 } }
        { colour = 0xFF6E6A62
          position = { x = -0.5 z = -1 } size = { x = 0.3 y = 0.9 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = 0.5 z = -1 } size = { x = 0.3 y = 0.9 z = 1.35 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh twoFrame {
    shapes = [
        { colour = 0xFF6E6A62
          position = { x = -0.5 z = -1 } size = { x = 0.25 y = 0.8 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = 0.5 z = -1 } size = { x = 0.25 y = 0.8 z = 1.35 } }
        { colour = 0xFF7A766E
          position = { z = 0.3 } size = { x = 2 y = 0.3 z = 0.1 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

PickingMesh twoPick {
    meshes = [ { vertices = [ { x = -1 y = -0.5 z = 0.3 } { x = 1 y = -0.5 z = 0.3 } { x = 1 y = 0.5 z = 0.3 } { x = -1 y = 0.5 z = 0.3 } { x = -1 y = -0.5 z = 1 } { x = 1 y = -0.5 z = 1 } { x = 1 y = 0.5 z = 1 } { x = -1 y = 0.5 z = 1 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

PickingMesh twoDeck {
    meshes = [ { vertices = [ { x = -1 y = -0.5 z = 0.5 } { x = 1 y = -0.5 z = 0.5 } { x = 1 y = 0.5 z = 0.5 } { x = -1 y = 0.5 z = 0.5 } ] triangles = [ 0, 1, 2, 0, 2, 3 ] } ]
}

EdgeMesh twoOutline {
    mesh = ref "Models/Scene/StoneBridge.rsc:two"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh twoFrameOutline {
    mesh = ref "Models/Scene/StoneBridge.rsc:twoFrame"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

GraphicsMesh four {
    shapes = [
        { colour = 0xFF8E8A82
          position = { z = 0.35 } size = { x = 4 y = 1 z = 0.15 } }
        { colour = 0xFF7A766E
          position = { y = -0.45 z = 0.5 } size = { x = 4 y = 0.08 z = 0.5 } }
        { colour = 0xFF7A766E
          position = { y = 0.45 z = 0.5 } size = { x = 4 y = 0.08 z = 0.5 } }
        { colour = 0xFF6E6A62
          position = { x = -1.5 z = -1 } size = { x = 0.3 y = 0.9 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = -0.5 z = -1 } size = { x = 0.3 y = 0.9 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = 0.5 z = -1 } size = { x = 0.3 y = 0.9 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = 1.5 z = -1 } size = { x = 0.3 y = 0.9 z = 1.35 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh fourFrame {
    shapes = [
        { colour = 0xFF6E6A62
          position = { x = -1.5 z = -1 } size = { x = 0.25 y = 0.8 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = -0.5 z = -1 } size = { x = 0.25 y = 0.8 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = 0.5 z = -1 } size = { x = 0.25 y = 0.8 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = 1.5 z = -1 } size = { x = 0.25 y = 0.8 z = 1.35 } }
        { colour = 0xFF7A766E
          position = { z = 0.3 } size = { x = 4 y = 0.3 z = 0.1 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

PickingMesh fourPick {
    meshes = [ { vertices = [ { x = -2 y = -0.5 z = 0.3 } { x = 2 y = -0.5 z = 0.3 } { x = 2 y = 0.5 z = 0.3 } { x = -2 y = 0.5 z = 0.3 } { x = -2 y = -0.5 z = 1 } { x = 2 y = -0.5 z = 1 } { x = 2 y = 0.5 z = 1 } { x = -2 y = 0.5 z = 1 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

PickingMesh fourDeck {
    meshes = [ { vertices = [ { x = -2 y = -0.5 z = 0.5 } { x = 2 y = -0.5 z = 0.5 } { x = 2 y = 0.5 z = 0.5 } { x = -2 y = 0.5 z = 0.5 } ] triangles = [ 0, 1, 2, 0, 2, 3 ] } ]
}

EdgeMesh fourOutline {
    mesh = ref "Models/Scene/StoneBridge.rsc:four"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh fourFrameOutline {
    mesh = ref "Models/Scene/StoneBridge.rsc:fourFrame"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

GraphicsMesh eight {
    shapes = [
        { colour = 0xFF8E8A82
          position = { z = 0.35 } size = { x = 8 y = 1 z = 0.15 } }
        { colour = 0xFF7A766E
          position = { y = -0.45 z = 0.5 } size = { x = 8 y = 0.08 z = 0.5 } }
        { colour = 0xFF7A766E
          position = { y = 0.45 z = 0.5 } size = { x = 8 y = 0.08 z = 0.5 } }
        { colour = 0xFF6E6A62
          position = { x = -3.5 z = -1 } size = { x = 0.3 y = 0.9 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = -2.5 z = -1 } size = { x = 0.3 y = 0.9 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = -1.5 z = -1 } size = { x = 0.3 y = 0.9 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = -0.5 z = -1 } size = { x = 0.3 y = 0.9 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = 0.5 z = -1 } size = { x = 0.3 y = 0.9 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = 1.5 z = -1 } size = { x = 0.3 y = 0.9 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = 2.5 z = -1 } size = { x = 0.3 y = 0.9 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = 3.5 z = -1 } size = { x = 0.3 y = 0.9 z = 1.35 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh eightFrame {
    shapes = [
        { colour = 0xFF6E6A62
          position = { x = -3.5 z = -1 } size = { x = 0.25 y = 0.8 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = -2.5 z = -1 } size = { x = 0.25 y = 0.8 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = -1.5 z = -1 } size = { x = 0.25 y = 0.8 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = -0.5 z = -1 } size = { x = 0.25 y = 0.8 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = 0.5 z = -1 } size = { x = 0.25 y = 0.8 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = 1.5 z = -1 } size = { x = 0.25 y = 0.8 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = 2.5 z = -1 } size = { x = 0.25 y = 0.8 z = 1.35 } }
        { colour = 0xFF6E6A62
          position = { x = 3.5 z = -1 } size = { x = 0.25 y = 0.8 z = 1.35 } }
        { colour = 0xFF7A766E
          position = { z = 0.3 } size = { x = 8 y = 0.3 z = 0.1 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

PickingMesh eightPick {
    meshes = [ { vertices = [ { x = -4 y = -0.5 z = 0.3 } { x = 4 y = -0.5 z = 0.3 } { x = 4 y = 0.5 z = 0.3 } { x = -4 y = 0.5 z = 0.3 } { x = -4 y = -0.5 z = 1 } { x = 4 y = -0.5 z = 1 } { x = 4 y = 0.5 z = 1 } { x = -4 y = 0.5 z = 1 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

PickingMesh eightDeck {
    meshes = [ { vertices = [ { x = -4 y = -0.5 z = 0.5 } { x = 4 y = -0.5 z = 0.5 } { x = 4 y = 0.5 z = 0.5 } { x = -4 y = 0.5 z = 0.5 } ] triangles = [ 0, 1, 2, 0, 2, 3 ] } ]
}

EdgeMesh eightOutline {
    mesh = ref "Models/Scene/StoneBridge.rsc:eight"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh eightFrameOutline {
    mesh = ref "Models/Scene/StoneBridge.rsc:eightFrame"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}
