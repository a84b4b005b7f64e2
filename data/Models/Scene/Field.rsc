# A crop field of eight by eight cells in rows.
GraphicsMesh {
    nodes = [ ]
    shapes = [
        { kind = "box" node = "" material = 0 colour = 0xFF7A5A3A
          position = { x = 0 y = 0 z = 0 } size = { x = 8 y = 8 z = 0.05 } yaw = 0 segments = 0 }
        { kind = "box" node = "" material = 0 colour = 0xFFB8A848
          position = { x = 0 y = -3.5 z = 0.05 } size = { x = 7.6 y = 0.5 z = 0.3 } yaw = 0 segments = 0 }
        { kind = "box" node = "" material = 0 colour = 0xFFB8A848
          position = { x = 0 y = -2.5 z = 0.05 } size = { x = 7.6 y = 0.5 z = 0.3 } yaw = 0 segments = 0 }
        { kind = "box" node = "" material = 0 colour = 0xFFB8A848
          position = { x = 0 y = -1.5 z = 0.05 } size = { x = 7.6 y = 0.5 z = 0.3 } yaw = 0 segments = 0 }
        { kind = "box" node = "" material = 0 colour = 0xFFB8A848
          position = { x = 0 y = -0.5 z = 0.05 } size = { x = 7.6 y = 0.5 z = 0.3 } yaw = 0 segments = 0 }
        { kind = "box" node = "" material = 0 colour = 0xFFB8A848
          position = { x = 0 y = 0.5 z = 0.05 } size = { x = 7.6 y = 0.5 z = 0.3 } yaw = 0 segments = 0 }
        { kind = "box" node = "" material = 0 colour = 0xFFB8A848
          position = { x = 0 y = 1.5 z = 0.05 } size = { x = 7.6 y = 0.5 z = 0.3 } yaw = 0 segments = 0 }
        { kind = "box" node = "" material = 0 colour = 0xFFB8A848
          position = { x = 0 y = 2.5 z = 0.05 } size = { x = 7.6 y = 0.5 z = 0.3 } yaw = 0 segments = 0 }
        { kind = "box" node = "" material = 0 colour = 0xFFB8A848
          position = { x = 0 y = 3.5 z = 0.05 } size = { x = 7.6 y = 0.5 z = 0.3 } yaw = 0 segments = 0 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
