# A storehouse of four by four cells: stone footing, plank walls, a shingled roof.
GraphicsMesh {
    nodes = [ ]
    shapes = [
        { kind = "box" node = "" material = 0 colour = 0xFF8C8C84
          position = { x = 0 y = 0 z = 0 } size = { x = 3.8 y = 3.8 z = 0.5 } yaw = 0 segments = 0 }
        { kind = "box" node = "" material = 0 colour = 0xFF8A6844
          position = { x = 0 y = 0 z = 0.5 } size = { x = 3.6 y = 3.6 z = 2.0 } yaw = 0 segments = 0 }
        { kind = "prism" node = "" material = 0 colour = 0xFF6A5040
          position = { x = 0 y = 0 z = 2.5 } size = { x = 4.0 y = 4.0 z = 1.6 } yaw = 0 segments = 0 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
