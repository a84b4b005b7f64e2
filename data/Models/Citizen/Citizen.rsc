# A townsperson: legs, body, head, two arms; the right hand carries the "tool" node.
GraphicsMesh {
    nodes = [
        { name = "root" }
        { name = "legL" parent = "root" position = { x = -0.08 z = 0.8 } }
        { name = "legR" parent = "root" position = { x = 0.08 z = 0.8 } }
        { name = "body" parent = "root" position = { z = 0.8 } }
        { name = "armL" parent = "body" position = { x = -0.22 z = 0.55 } }
        { name = "armR" parent = "body" position = { x = 0.22 z = 0.55 } }
        { name = "tool" parent = "armR" position = { y = 0.05 z = -0.5 } }
    ]
    shapes = [
        { node = "legL" colour = 0xFF4A3A28
          position = { x = -0.08 } size = { x = 0.12 y = 0.14 z = 0.8 } }
        { node = "legR" colour = 0xFF4A3A28
          position = { x = 0.08 } size = { x = 0.12 y = 0.14 z = 0.8 } }
        { node = "body" colour = 0xFF7A5C3A
          position = { z = 0.8 } size = { x = 0.36 y = 0.22 z = 0.6 } }
        { kind = "cylinder" node = "body" colour = 0xFFE0B890
          position = { z = 1.42 } size = { x = 0.2 y = 0.2 z = 0.24 } segments = 8 }
        { node = "armL" colour = 0xFF7A5C3A
          position = { x = -0.22 z = 0.85 } size = { x = 0.08 y = 0.1 z = 0.5 } }
        { node = "armR" colour = 0xFF7A5C3A
          position = { x = 0.22 z = 0.85 } size = { x = 0.08 y = 0.1 z = 0.5 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

# A townswoman: the same figure in a dyed dress.
GraphicsMesh woman {
    nodes = [
        { name = "root" }
        { name = "legL" parent = "root" position = { x = -0.08 z = 0.8 } }
        { name = "legR" parent = "root" position = { x = 0.08 z = 0.8 } }
        { name = "body" parent = "root" position = { z = 0.8 } }
        { name = "armL" parent = "body" position = { x = -0.22 z = 0.55 } }
        { name = "armR" parent = "body" position = { x = 0.22 z = 0.55 } }
        { name = "tool" parent = "armR" position = { y = 0.05 z = -0.5 } }
    ]
    shapes = [
        { node = "legL" colour = 0xFF5A3A4A
          position = { x = -0.08 } size = { x = 0.12 y = 0.14 z = 0.8 } }
        { node = "legR" colour = 0xFF5A3A4A
          position = { x = 0.08 } size = { x = 0.12 y = 0.14 z = 0.8 } }
        { node = "body" colour = 0xFF7A4A6A
          position = { z = 0.8 } size = { x = 0.36 y = 0.22 z = 0.6 } }
        { kind = "cylinder" node = "body" colour = 0xFFE0B890
          position = { z = 1.42 } size = { x = 0.2 y = 0.2 z = 0.24 } segments = 8 }
        { node = "armL" colour = 0xFF7A4A6A
          position = { x = -0.22 z = 0.85 } size = { x = 0.08 y = 0.1 z = 0.5 } }
        { node = "armR" colour = 0xFF7A4A6A
          position = { x = 0.22 z = 0.85 } size = { x = 0.08 y = 0.1 z = 0.5 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

# A traveller in road-worn clothes.
GraphicsMesh traveller {
    nodes = [
        { name = "root" }
        { name = "legL" parent = "root" position = { x = -0.08 z = 0.8 } }
        { name = "legR" parent = "root" position = { x = 0.08 z = 0.8 } }
        { name = "body" parent = "root" position = { z = 0.8 } }
        { name = "armL" parent = "body" position = { x = -0.22 z = 0.55 } }
        { name = "armR" parent = "body" position = { x = 0.22 z = 0.55 } }
        { name = "tool" parent = "armR" position = { y = 0.05 z = -0.5 } }
    ]
    shapes = [
        { node = "legL" colour = 0xFF3A3A30
          position = { x = -0.08 } size = { x = 0.12 y = 0.14 z = 0.8 } }
        { node = "legR" colour = 0xFF3A3A30
          position = { x = 0.08 } size = { x = 0.12 y = 0.14 z = 0.8 } }
        { node = "body" colour = 0xFF6A6A4A
          position = { z = 0.8 } size = { x = 0.36 y = 0.22 z = 0.6 } }
        { kind = "cylinder" node = "body" colour = 0xFFE0B890
          position = { z = 1.42 } size = { x = 0.2 y = 0.2 z = 0.24 } segments = 8 }
        { node = "armL" colour = 0xFF6A6A4A
          position = { x = -0.22 z = 0.85 } size = { x = 0.08 y = 0.1 z = 0.5 } }
        { node = "armR" colour = 0xFF6A6A4A
          position = { x = 0.22 z = 0.85 } size = { x = 0.08 y = 0.1 z = 0.5 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

# What a click finds of a townsperson: a box a little wider than the figure, so that a walking
# citizen is easy to catch.
PickingMesh pick {
    meshes = [ { vertices = [ { x = -0.3 y = -0.3 z = 0 } { x = 0.3 y = -0.3 z = 0 } { x = 0.3 y = 0.3 z = 0 } { x = -0.3 y = 0.3 z = 0 } { x = -0.3 y = -0.3 z = 1.7 } { x = 0.3 y = -0.3 z = 1.7 } { x = 0.3 y = 0.3 z = 1.7 } { x = -0.3 y = 0.3 z = 1.7 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}
