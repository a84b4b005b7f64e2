# The newcomers' green: a fire ring of stones and a signpost where arriving families gather.
GraphicsMesh {
    shapes = [
        { kind = "cylinder" colour = 0xFF7E7A70
          size = { x = 1.2 y = 1.2 z = 0.15 } segments = 12 }
        { kind = "cylinder" colour = 0xFF4A3626
          size = { x = 0.8 y = 0.8 z = 0.2 } segments = 10 }
        { colour = 0xFF6A4A32
          position = { x = 0.8 y = 0.8 } size = { x = 0.12 y = 0.12 z = 1.8 } }
        { colour = 0xFFB89A68
          position = { x = 0.8 y = 0.8 z = 1.4 } size = { x = 0.7 y = 0.06 z = 0.3 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

PickingMesh pick {
    meshes = [ { vertices = [ { x = -0.9 y = -0.9 z = 0 } { x = 0.9 y = -0.9 z = 0 } { x = 0.9 y = 0.9 z = 0 } { x = -0.9 y = 0.9 z = 0 } { x = -0.9 y = -0.9 z = 1.8 } { x = 0.9 y = -0.9 z = 1.8 } { x = 0.9 y = 0.9 z = 1.8 } { x = -0.9 y = 0.9 z = 1.8 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}
