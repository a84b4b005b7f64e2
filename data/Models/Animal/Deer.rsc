# A deer of simple shapes: body, head and four legs on nodes the walk swings.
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
        { colour = 0xFF8A5A32
          position = { z = 0.75 } size = { x = 0.35 y = 1.10 z = 0.45 } }
        { node = "head" colour = 0xFF7A4E2A
          position = { y = 0.65 z = 1.02 } size = { x = 0.21 y = 0.3 z = 0.27 } }
        { node = "legFL" colour = 0xFF8A5A32
          position = { x = -0.12 y = 0.45 } size = { x = 0.08 y = 0.08 z = 0.75 } }
        { node = "legFR" colour = 0xFF8A5A32
          position = { x = 0.12 y = 0.45 } size = { x = 0.08 y = 0.08 z = 0.75 } }
        { node = "legBL" colour = 0xFF8A5A32
          position = { x = -0.12 y = -0.45 } size = { x = 0.08 y = 0.08 z = 0.75 } }
        { node = "legBR" colour = 0xFF8A5A32
          position = { x = 0.12 y = -0.45 } size = { x = 0.08 y = 0.08 z = 0.75 } }
        { kind = "cylinder" node = "head" colour = 0xFFD8C8A0
          position = { x = -0.08 y = 0.65 z = 1.31 } size = { x = 0.04 y = 0.04 z = 0.35 } segments = 4 }
        { kind = "cylinder" node = "head" colour = 0xFFD8C8A0
          position = { x = 0.08 y = 0.65 z = 1.31 } size = { x = 0.04 y = 0.04 z = 0.35 } segments = 4 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
