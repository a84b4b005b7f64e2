# A grown birch: a slender pale trunk under a narrow, light crown.
GraphicsMesh {
    shapes = [
        { kind = "cylinder" colour = 0xFFE6E2D6
          size = { x = 0.3 y = 0.3 z = 2.8 } segments = 6 }
        { kind = "cylinder" colour = 0xFF7FA84A
          position = { z = 2.2 } size = { x = 1.8 y = 1.8 z = 2.4 } segments = 8 }
        { kind = "cone" colour = 0xFF8BB452
          position = { z = 4.6 } size = { x = 1.6 y = 1.6 z = 1.0 } segments = 8 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
