# A boar of simple shapes: body, head and four legs on nodes the walk swings.
GraphicsMesh {
    nodes = [
        { name = "root" }
        { name = "legFL" parent = "root" position = { x = -0.17 y = 0.38 z = 0.45 } }
        { name = "legFR" parent = "root" position = { x = 0.17 y = 0.38 z = 0.45 } }
        { name = "legBL" parent = "root" position = { x = -0.17 y = -0.38 z = 0.45 } }
        { name = "legBR" parent = "root" position = { x = 0.17 y = -0.38 z = 0.45 } }
        { name = "head" parent = "root" position = { y = 0.57 z = 0.85 } }
    ]
    shapes = [
        { colour = 0xFF4A3A30
          position = { z = 0.45 } size = { x = 0.45 y = 0.95 z = 0.50 } }
        { node = "head" colour = 0xFF3E3028
          position = { y = 0.57 z = 0.75 } size = { x = 0.27 y = 0.3 z = 0.30 } }
        { node = "legFL" colour = 0xFF4A3A30
          position = { x = -0.17 y = 0.38 } size = { x = 0.08 y = 0.08 z = 0.45 } }
        { node = "legFR" colour = 0xFF4A3A30
          position = { x = 0.17 y = 0.38 } size = { x = 0.08 y = 0.08 z = 0.45 } }
        { node = "legBL" colour = 0xFF4A3A30
          position = { x = -0.17 y = -0.38 } size = { x = 0.08 y = 0.08 z = 0.45 } }
        { node = "legBR" colour = 0xFF4A3A30
          position = { x = 0.17 y = -0.38 } size = { x = 0.08 y = 0.08 z = 0.45 } }
        { node = "head" colour = 0xFFF0E8D8
          position = { y = 0.77 z = 0.70 } size = { x = 0.22 y = 0.04 z = 0.04 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
