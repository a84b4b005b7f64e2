# A mine: a timbered adit cut into a hillside, a spoil heap and an ore cart.
# The finished mine, then its construction stages: the staked-out plot and the raised frame; then
# the ground shapes: the whole footprint cut down and filled up to one level.
GraphicsMesh {
    shapes = [
        { colour = 0xFF5A5048
          position = { y = 0.6 } size = { x = 3.6 y = 2.6 z = 2.4 } }
        { colour = 0xFF1E1A18
          position = { y = -0.71 } size = { x = 1.2 y = 0.05 z = 1.5 } }
        { colour = 0xFF7A5230
          position = { x = -0.75 y = -0.8 } size = { x = 0.2 y = 0.2 z = 1.8 } }
        { colour = 0xFF7A5230
          position = { x = 0.75 y = -0.8 } size = { x = 0.2 y = 0.2 z = 1.8 } }
        { colour = 0xFF7A5230
          position = { y = -0.8 z = 1.8 } size = { x = 1.9 y = 0.25 z = 0.25 } }
        { kind = "prism" colour = 0xFF6E665C
          position = { x = 1.3 y = -1.3 } size = { x = 1.2 y = 1.0 z = 0.7 } }
        { colour = 0xFF4A3A2A
          position = { x = -1.2 y = -1.4 } size = { x = 0.7 y = 0.5 z = 0.5 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh plot {
    shapes = [
        { colour = 0xFF8A7A5A
          size = { x = 3.9 y = 3.9 z = 0.05 } }
        { colour = 0xFF7A5230
          position = { x = 1.0 y = -1.0 } size = { x = 1.2 y = 0.5 z = 0.4 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh frame {
    shapes = [
        { colour = 0xFF8C8C84
          size = { x = 3.8 y = 3.8 z = 0.2 } }
        { colour = 0xFF9A7048
          position = { x = -0.75 y = -0.8 z = 0.2 } size = { x = 0.2 y = 0.2 z = 1.8 } }
        { colour = 0xFF9A7048
          position = { x = 0.75 y = -0.8 z = 0.2 } size = { x = 0.2 y = 0.2 z = 1.8 } }
        { colour = 0xFF9A7048
          position = { y = -0.8 z = 2.0 } size = { x = 1.9 y = 0.25 z = 0.25 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

PickingMesh pick {
    meshes = [ { vertices = [ { x = -1.9 y = -1.9 z = 0 } { x = 1.9 y = -1.9 z = 0 } { x = 1.9 y = 1.9 z = 0 } { x = -1.9 y = 1.9 z = 0 } { x = -1.9 y = -1.9 z = 2.6 } { x = 1.9 y = -1.9 z = 2.6 } { x = 1.9 y = 1.9 z = 2.6 } { x = -1.9 y = 1.9 z = 2.6 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

PickingMesh plotPick {
    meshes = [ { vertices = [ { x = -1.9 y = -1.9 z = 0 } { x = 1.9 y = -1.9 z = 0 } { x = 1.9 y = 1.9 z = 0 } { x = -1.9 y = 1.9 z = 0 } { x = -1.9 y = -1.9 z = 0.4 } { x = 1.9 y = -1.9 z = 0.4 } { x = 1.9 y = 1.9 z = 0.4 } { x = -1.9 y = 1.9 z = 0.4 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

# The level the footprint is cut down and filled up to, on its cell corners.
PickingMesh level {
    meshes = [ { vertices = [
                   { x = -2 y = -2 z = 0 } { x = -1 y = -2 z = 0 } { x = 0 y = -2 z = 0 } { x = 1 y = -2 z = 0 } { x = 2 y = -2 z = 0 } { x = -2 y = -1 z = 0 } { x = -1 y = -1 z = 0 } { x = 0 y = -1 z = 0 } { x = 1 y = -1 z = 0 }
                   { x = 2 y = -1 z = 0 } { x = -2 y = 0 z = 0 } { x = -1 y = 0 z = 0 } { x = 0 y = 0 z = 0 } { x = 1 y = 0 z = 0 } { x = 2 y = 0 z = 0 } { x = -2 y = 1 z = 0 } { x = -1 y = 1 z = 0 } { x = 0 y = 1 z = 0 }
                   { x = 1 y = 1 z = 0 } { x = 2 y = 1 z = 0 } { x = -2 y = 2 z = 0 } { x = -1 y = 2 z = 0 } { x = 0 y = 2 z = 0 } { x = 1 y = 2 z = 0 } { x = 2 y = 2 z = 0 } ]
                 triangles = [
                   0, 1, 6, 0, 6, 5, 1, 2, 7, 1, 7, 6, 2, 3, 8, 2, 8, 7, 3, 4, 9, 3, 9, 8,
                   5, 6, 11, 5, 11, 10, 6, 7, 12, 6, 12, 11, 7, 8, 13, 7, 13, 12, 8, 9, 14, 8, 14, 13,
                   10, 11, 16, 10, 16, 15, 11, 12, 17, 11, 17, 16, 12, 13, 18, 12, 18, 17, 13, 14, 19, 13, 19, 18,
                   15, 16, 21, 15, 21, 20, 16, 17, 22, 16, 22, 21, 17, 18, 23, 17, 23, 22, 18, 19, 24, 18, 24, 23 ] } ]
}

# Selection outlines of the finished building and of its two construction stages.
EdgeMesh outline {
    mesh = ref "Models/Scene/Mine.rsc"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh plotOutline {
    mesh = ref "Models/Scene/Mine.rsc:plot"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh frameOutline {
    mesh = ref "Models/Scene/Mine.rsc:frame"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}
