# A trading post: a long warehouse with a jetty reaching out over the river on its west side.
# The finished building, then its construction stages: the staked-out plot and the raised frame.
GraphicsMesh {
    shapes = [
        { colour = 0xFF9C7A50
          position = { x = 0.4 } size = { x = 3.8 y = 4.8 z = 2.4 } }
        { kind = "prism" colour = 0xFF7A4A2A
          position = { x = 0.4 z = 2.4 } size = { x = 4.2 y = 5.0 z = 1.6 } }
        { colour = 0xFF6A4A32
          position = { x = 2.31 } size = { x = 0.05 y = 1.2 z = 1.6 } }
        { colour = 0xFF8A6A44
          position = { x = -2.5 } size = { x = 2.0 y = 1.6 z = 0.3 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh plot {
    shapes = [
        { colour = 0xFF8A7A5A
          size = { x = 4.9 y = 4.9 z = 0.05 } }
        { colour = 0xFF7A5230
          position = { x = 1.2 } size = { x = 1.2 y = 0.5 z = 0.4 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh frame {
    shapes = [
        { colour = 0xFF8C8C84
          position = { x = 0.4 } size = { x = 3.8 y = 4.8 z = 0.2 } }
        { colour = 0xFF9A7048
          position = { x = -1.4 y = -2.3 z = 0.2 } size = { x = 0.2 y = 0.2 z = 3.8 } }
        { colour = 0xFF9A7048
          position = { x = 2.2 y = -2.3 z = 0.2 } size = { x = 0.2 y = 0.2 z = 3.8 } }
        { colour = 0xFF9A7048
          position = { x = 2.2 y = 2.3 z = 0.2 } size = { x = 0.2 y = 0.2 z = 3.8 } }
        { colour = 0xFF9A7048
          position = { x = -1.4 y = 2.3 z = 0.2 } size = { x = 0.2 y = 0.2 z = 3.8 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

PickingMesh pick {
    meshes = [ { vertices = [ { x = -2.4 y = -2.4 z = 0 } { x = 2.4 y = -2.4 z = 0 } { x = 2.4 y = 2.4 z = 0 } { x = -2.4 y = 2.4 z = 0 } { x = -2.4 y = -2.4 z = 4 } { x = 2.4 y = -2.4 z = 4 } { x = 2.4 y = 2.4 z = 4 } { x = -2.4 y = 2.4 z = 4 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

PickingMesh plotPick {
    meshes = [ { vertices = [ { x = -2.4 y = -2.4 z = 0 } { x = 2.4 y = -2.4 z = 0 } { x = 2.4 y = 2.4 z = 0 } { x = -2.4 y = 2.4 z = 0 } { x = -2.4 y = -2.4 z = 0.4 } { x = 2.4 y = -2.4 z = 0.4 } { x = 2.4 y = 2.4 z = 0.4 } { x = -2.4 y = 2.4 z = 0.4 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}
