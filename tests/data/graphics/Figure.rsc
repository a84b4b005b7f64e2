# A small figure: a body on legs, two arms and a tool hand.
GraphicsMesh {
    nodes = [
        { name = "root"  parent = ""     position = { x = 0 y = 0 z = 0 }     yaw = 0 }
        { name = "body"  parent = "root" position = { x = 0 y = 0 z = 0.8 }   yaw = 0 }
        { name = "armR"  parent = "body" position = { x = 0.3 y = 0 z = 0.6 } yaw = 0 }
        { name = "tool"  parent = "armR" position = { x = 0 y = 0.1 z = -0.5 } yaw = 90 }
        { name = "legL"  parent = "root" position = { x = -0.1 y = 0 z = 0.8 } yaw = 0 }
    ]
    shapes = [
        { kind = "box" node = "body" material = 0 colour = 0xFF3050A0
          position = { x = 0 y = 0 z = 0.8 } size = { x = 0.5 y = 0.3 z = 0.7 } yaw = 0 segments = 0 }
        { kind = "cylinder" node = "legL" material = 0 colour = 0xFF604020
          position = { x = -0.1 y = 0 z = 0 } size = { x = 0.15 y = 0.15 z = 0.8 } yaw = 0 segments = 6 }
        { kind = "cone" node = "root" material = 1 colour = 0xFFA0A0A0
          position = { x = 0 y = 0 z = 1.5 } size = { x = 0.3 y = 0.3 z = 0.4 } yaw = 0 segments = 8 }
        { kind = "prism" node = "armR" material = 1 colour = 0xFF202020
          position = { x = 0.3 y = 0 z = 1.0 } size = { x = 0.1 y = 0.1 z = 0.3 } yaw = 0 segments = 0 }
        { kind = "quad" node = "root" material = 0 colour = 0x80000000
          position = { x = 0 y = 0 z = 0.01 } size = { x = 0.6 y = 0.6 z = 0 } yaw = 45 segments = 0 }
    ]
    materialSets = [
        [ ref "graphics/Materials.rsc:cloth", ref "graphics/Materials.rsc:metal" ]
        [ ref "graphics/Materials.rsc:burnt", ref "graphics/Materials.rsc:burnt" ]
    ]
}
