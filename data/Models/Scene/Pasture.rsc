# A pasture's gate: two posts and three rails.
GraphicsMesh {
    shapes = [
        { colour = 0xFF6A4A30
          position = { x = -0.6 } size = { x = 0.15 y = 0.15 z = 1.1 } }
        { colour = 0xFF6A4A30
          position = { x = 0.6 } size = { x = 0.15 y = 0.15 z = 1.1 } }
        { colour = 0xFF8A6A48
          position = { z = 0.3 } size = { x = 1.2 y = 0.08 z = 0.08 } }
        { colour = 0xFF8A6A48
          position = { z = 0.6 } size = { x = 1.2 y = 0.08 z = 0.08 } }
        { colour = 0xFF8A6A48
          position = { z = 0.9 } size = { x = 1.2 y = 0.08 z = 0.08 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
