# A well: fewer cases of disease within reach.
# The finished building, then its construction stages: the staked-out plot and the raised frame.
GraphicsMesh {
    shapes = [
        { kind = "cylinder" colour = 0xFF8C8C84
          size = { x = 0.9 y = 0.9 z = 0.7 } segments = 10 }
        { colour = 0xFF6A4A32
          position = { x = -0.4 } size = { x = 0.08 y = 0.08 z = 1.5 } }
        { colour = 0xFF6A4A32
          position = { x = 0.4 } size = { x = 0.08 y = 0.08 z = 1.5 } }
        { kind = "prism" colour = 0xFF6A5040
          position = { z = 1.5 } size = { x = 1.0 y = 1.0 z = 0.4 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh plot {
    shapes = [
        { colour = 0xFF8A7A5A
          size = { x = 0.9 y = 0.9 z = 0.05 } }
        { colour = 0xFF7A5230
          position = { x = 0.25 } size = { x = 1.2 y = 0.5 z = 0.4 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh frame {
    shapes = [
        { colour = 0xFF8C8C84
          size = { x = 0.8 y = 0.8 z = 0.2 } }
        { colour = 0xFF9A7048
          position = { x = -0.2 y = -0.2 z = 0.2 } size = { x = 0.2 y = 0.2 z = 1.5 } }
        { colour = 0xFF9A7048
          position = { x = 0.2 y = -0.2 z = 0.2 } size = { x = 0.2 y = 0.2 z = 1.5 } }
        { colour = 0xFF9A7048
          position = { x = 0.2 y = 0.2 z = 0.2 } size = { x = 0.2 y = 0.2 z = 1.5 } }
        { colour = 0xFF9A7048
          position = { x = -0.2 y = 0.2 z = 0.2 } size = { x = 0.2 y = 0.2 z = 1.5 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

PickingMesh pick {
    meshes = [ { vertices = [ { x = -0.4 y = -0.4 z = 0 } { x = 0.4 y = -0.4 z = 0 } { x = 0.4 y = 0.4 z = 0 } { x = -0.4 y = 0.4 z = 0 } { x = -0.4 y = -0.4 z = 1.9 } { x = 0.4 y = -0.4 z = 1.9 } { x = 0.4 y = 0.4 z = 1.9 } { x = -0.4 y = 0.4 z = 1.9 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

PickingMesh plotPick {
    meshes = [ { vertices = [ { x = -0.4 y = -0.4 z = 0 } { x = 0.4 y = -0.4 z = 0 } { x = 0.4 y = 0.4 z = 0 } { x = -0.4 y = 0.4 z = 0 } { x = -0.4 y = -0.4 z = 0.4 } { x = 0.4 y = -0.4 z = 0.4 } { x = 0.4 y = 0.4 z = 0.4 } { x = -0.4 y = 0.4 z = 0.4 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}
