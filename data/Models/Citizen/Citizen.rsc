# A townsperson: legs, body, head, two arms; the right hand carries the "tool" node.
GraphicsMesh {
    nodes = [
        { name = "root" parent = ""     position = { x = 0 y = 0 z = 0 }       yaw = 0 }
        { name = "legL" parent = "root" position = { x = -0.08 y = 0 z = 0.8 } yaw = 0 }
        { name = "legR" parent = "root" position = { x = 0.08 y = 0 z = 0.8 }  yaw = 0 }
        { name = "body" parent = "root" position = { x = 0 y = 0 z = 0.8 }     yaw = 0 }
        { name = "armL" parent = "body" position = { x = -0.22 y = 0 z = 0.55 } yaw = 0 }
        { name = "armR" parent = "body" position = { x = 0.22 y = 0 z = 0.55 } yaw = 0 }
        { name = "tool" parent = "armR" position = { x = 0 y = 0.05 z = -0.5 } yaw = 0 }
    ]
    shapes = [
        { kind = "box" node = "legL" material = 0 colour = 0xFF4A3A28
          position = { x = -0.08 y = 0 z = 0 } size = { x = 0.12 y = 0.14 z = 0.8 } yaw = 0 segments = 0 }
        { kind = "box" node = "legR" material = 0 colour = 0xFF4A3A28
          position = { x = 0.08 y = 0 z = 0 } size = { x = 0.12 y = 0.14 z = 0.8 } yaw = 0 segments = 0 }
        { kind = "box" node = "body" material = 0 colour = 0xFF7A5C3A
          position = { x = 0 y = 0 z = 0.8 } size = { x = 0.36 y = 0.22 z = 0.6 } yaw = 0 segments = 0 }
        { kind = "cylinder" node = "body" material = 0 colour = 0xFFE0B890
          position = { x = 0 y = 0 z = 1.42 } size = { x = 0.2 y = 0.2 z = 0.24 } yaw = 0 segments = 8 }
        { kind = "box" node = "armL" material = 0 colour = 0xFF7A5C3A
          position = { x = -0.22 y = 0 z = 0.85 } size = { x = 0.08 y = 0.1 z = 0.5 } yaw = 0 segments = 0 }
        { kind = "box" node = "armR" material = 0 colour = 0xFF7A5C3A
          position = { x = 0.22 y = 0 z = 0.85 } size = { x = 0.08 y = 0.1 z = 0.5 } yaw = 0 segments = 0 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
