# A quarry: a stonecutters' shed and a hoist on the rim of a pit the quarriers deepen as they go.
# The finished yard, then its construction stages: the staked-out plot and the raised frame; then
# the shape of the pit (stepped sides down to a floor deeper than the quarry ever digs).
GraphicsMesh {
    shapes = [
        { colour = 0xFF8C8478
          position = { x = -3.3 y = 3.3 } size = { x = 1.2 y = 1.2 z = 1.6 } }
        { kind = "prism" colour = 0xFF5A4A3A
          position = { x = -3.3 y = 3.3 z = 1.6 } size = { x = 1.4 y = 1.4 z = 0.8 } }
        { colour = 0xFFA8A498
          position = { x = 3.3 y = 3.3 } size = { x = 1.0 y = 0.8 z = 0.6 } }
        { colour = 0xFF9C988C
          position = { x = 3.3 y = 3.3 z = 0.6 } size = { x = 0.8 y = 0.6 z = 0.5 } }
        { kind = "cylinder" colour = 0xFF6A4A32
          position = { x = 3.4 y = -3.4 } size = { x = 0.25 y = 0.25 z = 3.2 } segments = 6 }
        { colour = 0xFF6A4A32
          position = { x = 2.6 y = -3.4 z = 3.0 } size = { x = 1.8 y = 0.15 z = 0.15 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh plot {
    shapes = [
        { colour = 0xFF8A7A5A
          size = { x = 7.8 y = 7.8 z = 0.05 } }
        { colour = 0xFF7A5230
          position = { x = -3.3 y = 3.3 } size = { x = 1.2 y = 0.5 z = 0.4 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh frame {
    shapes = [
        { colour = 0xFF8C8C84
          size = { x = 7.8 y = 7.8 z = 0.1 } }
        { colour = 0xFF9A7048
          position = { x = -3.8 y = 2.8 z = 0.1 } size = { x = 0.2 y = 0.2 z = 2.0 } }
        { colour = 0xFF9A7048
          position = { x = -2.8 y = 3.8 z = 0.1 } size = { x = 0.2 y = 0.2 z = 2.0 } }
        { kind = "cylinder" colour = 0xFF9A7048
          position = { x = 3.4 y = -3.4 z = 0.1 } size = { x = 0.25 y = 0.25 z = 3.0 } segments = 6 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

PickingMesh pick {
    meshes = [ { vertices = [ { x = -3.9 y = -3.9 z = 0 } { x = 3.9 y = -3.9 z = 0 } { x = 3.9 y = 3.9 z = 0 } { x = -3.9 y = 3.9 z = 0 } { x = -3.9 y = -3.9 z = 2.4 } { x = 3.9 y = -3.9 z = 2.4 } { x = 3.9 y = 3.9 z = 2.4 } { x = -3.9 y = 3.9 z = 2.4 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

PickingMesh plotPick {
    meshes = [ { vertices = [ { x = -3.9 y = -3.9 z = 0 } { x = 3.9 y = -3.9 z = 0 } { x = 3.9 y = 3.9 z = 0 } { x = -3.9 y = 3.9 z = 0 } { x = -3.9 y = -3.9 z = 0.4 } { x = 3.9 y = -3.9 z = 0.4 } { x = 3.9 y = 3.9 z = 0.4 } { x = -3.9 y = 3.9 z = 0.4 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

# The pit, on the cell corners of the 8 x 8 footprint: the rim stays, each ring inward steps down.
PickingMesh pit {
    meshes = [ { vertices = [
                   { x = -4 y = -4 z = 0 } { x = -3 y = -4 z = 0 } { x = -2 y = -4 z = 0 } { x = -1 y = -4 z = 0 } { x = 0 y = -4 z = 0 } { x = 1 y = -4 z = 0 } { x = 2 y = -4 z = 0 } { x = 3 y = -4 z = 0 } { x = 4 y = -4 z = 0 }
                   { x = -4 y = -3 z = 0 } { x = -3 y = -3 z = -2.5 } { x = -2 y = -3 z = -2.5 } { x = -1 y = -3 z = -2.5 } { x = 0 y = -3 z = -2.5 } { x = 1 y = -3 z = -2.5 } { x = 2 y = -3 z = -2.5 } { x = 3 y = -3 z = -2.5 } { x = 4 y = -3 z = 0 }
                   { x = -4 y = -2 z = 0 } { x = -3 y = -2 z = -2.5 } { x = -2 y = -2 z = -5 } { x = -1 y = -2 z = -5 } { x = 0 y = -2 z = -5 } { x = 1 y = -2 z = -5 } { x = 2 y = -2 z = -5 } { x = 3 y = -2 z = -2.5 } { x = 4 y = -2 z = 0 }
                   { x = -4 y = -1 z = 0 } { x = -3 y = -1 z = -2.5 } { x = -2 y = -1 z = -5 } { x = -1 y = -1 z = -12 } { x = 0 y = -1 z = -12 } { x = 1 y = -1 z = -12 } { x = 2 y = -1 z = -5 } { x = 3 y = -1 z = -2.5 } { x = 4 y = -1 z = 0 }
                   { x = -4 y = 0 z = 0 } { x = -3 y = 0 z = -2.5 } { x = -2 y = 0 z = -5 } { x = -1 y = 0 z = -12 } { x = 0 y = 0 z = -12 } { x = 1 y = 0 z = -12 } { x = 2 y = 0 z = -5 } { x = 3 y = 0 z = -2.5 } { x = 4 y = 0 z = 0 }
                   { x = -4 y = 1 z = 0 } { x = -3 y = 1 z = -2.5 } { x = -2 y = 1 z = -5 } { x = -1 y = 1 z = -12 } { x = 0 y = 1 z = -12 } { x = 1 y = 1 z = -12 } { x = 2 y = 1 z = -5 } { x = 3 y = 1 z = -2.5 } { x = 4 y = 1 z = 0 }
                   { x = -4 y = 2 z = 0 } { x = -3 y = 2 z = -2.5 } { x = -2 y = 2 z = -5 } { x = -1 y = 2 z = -5 } { x = 0 y = 2 z = -5 } { x = 1 y = 2 z = -5 } { x = 2 y = 2 z = -5 } { x = 3 y = 2 z = -2.5 } { x = 4 y = 2 z = 0 }
                   { x = -4 y = 3 z = 0 } { x = -3 y = 3 z = -2.5 } { x = -2 y = 3 z = -2.5 } { x = -1 y = 3 z = -2.5 } { x = 0 y = 3 z = -2.5 } { x = 1 y = 3 z = -2.5 } { x = 2 y = 3 z = -2.5 } { x = 3 y = 3 z = -2.5 } { x = 4 y = 3 z = 0 }
                   { x = -4 y = 4 z = 0 } { x = -3 y = 4 z = 0 } { x = -2 y = 4 z = 0 } { x = -1 y = 4 z = 0 } { x = 0 y = 4 z = 0 } { x = 1 y = 4 z = 0 } { x = 2 y = 4 z = 0 } { x = 3 y = 4 z = 0 } { x = 4 y = 4 z = 0 } ]
                 triangles = [
                   0, 1, 10, 0, 10, 9, 1, 2, 11, 1, 11, 10, 2, 3, 12, 2, 12, 11, 3, 4, 13, 3, 13, 12,
                   4, 5, 14, 4, 14, 13, 5, 6, 15, 5, 15, 14, 6, 7, 16, 6, 16, 15, 7, 8, 17, 7, 17, 16,
                   9, 10, 19, 9, 19, 18, 10, 11, 20, 10, 20, 19, 11, 12, 21, 11, 21, 20, 12, 13, 22, 12, 22, 21,
                   13, 14, 23, 13, 23, 22, 14, 15, 24, 14, 24, 23, 15, 16, 25, 15, 25, 24, 16, 17, 26, 16, 26, 25,
                   18, 19, 28, 18, 28, 27, 19, 20, 29, 19, 29, 28, 20, 21, 30, 20, 30, 29, 21, 22, 31, 21, 31, 30,
                   22, 23, 32, 22, 32, 31, 23, 24, 33, 23, 33, 32, 24, 25, 34, 24, 34, 33, 25, 26, 35, 25, 35, 34,
                   27, 28, 37, 27, 37, 36, 28, 29, 38, 28, 38, 37, 29, 30, 39, 29, 39, 38, 30, 31, 40, 30, 40, 39,
                   31, 32, 41, 31, 41, 40, 32, 33, 42, 32, 42, 41, 33, 34, 43, 33, 43, 42, 34, 35, 44, 34, 44, 43,
                   36, 37, 46, 36, 46, 45, 37, 38, 47, 37, 47, 46, 38, 39, 48, 38, 48, 47, 39, 40, 49, 39, 49, 48,
                   40, 41, 50, 40, 50, 49, 41, 42, 51, 41, 51, 50, 42, 43, 52, 42, 52, 51, 43, 44, 53, 43, 53, 52,
                   45, 46, 55, 45, 55, 54, 46, 47, 56, 46, 56, 55, 47, 48, 57, 47, 57, 56, 48, 49, 58, 48, 58, 57,
                   49, 50, 59, 49, 59, 58, 50, 51, 60, 50, 60, 59, 51, 52, 61, 51, 61, 60, 52, 53, 62, 52, 62, 61,
                   54, 55, 64, 54, 64, 63, 55, 56, 65, 55, 65, 64, 56, 57, 66, 56, 66, 65, 57, 58, 67, 57, 67, 66,
                   58, 59, 68, 58, 68, 67, 59, 60, 69, 59, 69, 68, 60, 61, 70, 60, 70, 69, 61, 62, 71, 61, 71, 70,
                   63, 64, 73, 63, 73, 72, 64, 65, 74, 64, 74, 73, 65, 66, 75, 65, 75, 74, 66, 67, 76, 66, 76, 75,
                   67, 68, 77, 67, 77, 76, 68, 69, 78, 68, 78, 77, 69, 70, 79, 69, 79, 78, 70, 71, 80, 70, 80, 79 ] } ]
}

# Selection outlines of the finished building and of its two construction stages.
EdgeMesh outline {
    mesh = ref "Models/Scene/Quarry.rsc"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh plotOutline {
    mesh = ref "Models/Scene/Quarry.rsc:plot"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh frameOutline {
    mesh = ref "Models/Scene/Quarry.rsc:frame"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}
