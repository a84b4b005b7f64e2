# A cow of simple shapes: a broad body, head and four legs on nodes the walk swings.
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
        { colour = 0xFF7A5A48
          position = { z = 0.75 } size = { x = 0.6 y = 1.4 z = 0.6 } }
        { node = "head" colour = 0xFF6A4A3A
          position = { y = 0.65 z = 1.02 } size = { x = 0.21 y = 0.3 z = 0.27 } }
        { node = "legFL" colour = 0xFF7A5A48
          position = { x = -0.12 y = 0.45 } size = { x = 0.08 y = 0.08 z = 0.75 } }
        { node = "legFR" colour = 0xFF7A5A48
          position = { x = 0.12 y = 0.45 } size = { x = 0.08 y = 0.08 z = 0.75 } }
        { node = "legBL" colour = 0xFF7A5A48
          position = { x = -0.12 y = -0.45 } size = { x = 0.08 y = 0.08 z = 0.75 } }
        { node = "legBR" colour = 0xFF7A5A48
          position = { x = 0.12 y = -0.45 } size = { x = 0.08 y = 0.08 z = 0.75 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
