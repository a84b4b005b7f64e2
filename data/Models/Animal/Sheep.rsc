# A sheep of simple shapes: a woolly body, a dark head and four legs on nodes the walk swings.
GraphicsMesh {
    nodes = [
        { name = "root" }
        { name = "legFL" parent = "root" position = { x = -0.12 y = 0.45 z = 0.75 } }
        { name = "legFR" parent = "root" position = { x = 0.12 y = 0.45 z = 0.75 } }
        { name = "legBL" parent = "root" position = { x = -0.12 y = -0.45 z = 0.75 } }
        { name = "legBR" parent = "root" position = { x = 0.12 y = -0.45 z = 0.75 } }
        { name = "head" parent = "root" position = { y = 0.65 z = 1.11 } }
    ]
    shapes = [
        { colour = 0xFFE8E4D8
          position = { z = 0.75 } size = { x = 0.55 y = 0.95 z = 0.5 } }
        { node = "head" colour = 0xFF3A3430
          position = { y = 0.65 z = 1.02 } size = { x = 0.21 y = 0.3 z = 0.27 } }
        { node = "legFL" colour = 0xFF3A3430
          position = { x = -0.12 y = 0.45 } size = { x = 0.08 y = 0.08 z = 0.75 } }
        { node = "legFR" colour = 0xFF3A3430
          position = { x = 0.12 y = 0.45 } size = { x = 0.08 y = 0.08 z = 0.75 } }
        { node = "legBL" colour = 0xFF3A3430
          position = { x = -0.12 y = -0.45 } size = { x = 0.08 y = 0.08 z = 0.75 } }
        { node = "legBR" colour = 0xFF3A3430
          position = { x = 0.12 y = -0.45 } size = { x = 0.08 y = 0.08 z = 0.75 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
