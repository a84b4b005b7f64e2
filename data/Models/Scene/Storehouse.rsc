# A storehouse of four by four cells: stone footing, plank walls, a shingled roof.
GraphicsMesh {
    shapes = [
        { colour = 0xFF8C8C84
          size = { x = 3.8 y = 3.8 z = 0.5 } }
        { colour = 0xFF8A6844
          position = { z = 0.5 } size = { x = 3.6 y = 3.6 z = 2.0 } }
        { kind = "prism" colour = 0xFF6A5040
          position = { z = 2.5 } size = { x = 4.0 y = 4.0 z = 1.6 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
