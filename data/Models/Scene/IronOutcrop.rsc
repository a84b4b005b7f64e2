# An iron outcrop: dark rust-streaked rock.
GraphicsMesh {
    shapes = [
        { kind = "cone" colour = 0xFF6A5248
          size = { x = 2.0 y = 1.7 z = 1.1 } segments = 6 }
        { kind = "cone" colour = 0xFF8A4A30
          position = { x = -0.7 y = 0.3 } size = { x = 1.0 z = 0.7 } yaw = 50 segments = 5 }
        { kind = "prism" colour = 0xFF5A4A44
          position = { x = 0.6 y = -0.5 } size = { x = 0.6 y = 0.5 z = 0.4 } yaw = 15 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
