# A fox of simple shapes: body, head and four legs on nodes the walk swings.
GraphicsMesh {
    nodes = [
        { name = "root" }
        { name = "legFL" parent = "root" position = { x = -0.06 y = 0.20 z = 0.30 } }
        { name = "legFR" parent = "root" position = { x = 0.06 y = 0.20 z = 0.30 } }
        { name = "legBL" parent = "root" position = { x = -0.06 y = -0.20 z = 0.30 } }
        { name = "legBR" parent = "root" position = { x = 0.06 y = -0.20 z = 0.30 } }
        { name = "head" parent = "root" position = { y = 0.40 z = 0.50 } }
    ]
    shapes = [
        { colour = 0xFFC06A2A
          position = { z = 0.30 } size = { x = 0.22 y = 0.60 z = 0.25 } }
        { node = "head" colour = 0xFFB05E22
          position = { y = 0.40 z = 0.45 } size = { x = 0.13 y = 0.3 z = 0.15 } }
        { node = "legFL" colour = 0xFFC06A2A
          position = { x = -0.06 y = 0.20 } size = { x = 0.08 y = 0.08 z = 0.30 } }
        { node = "legFR" colour = 0xFFC06A2A
          position = { x = 0.06 y = 0.20 } size = { x = 0.08 y = 0.08 z = 0.30 } }
        { node = "legBL" colour = 0xFFC06A2A
          position = { x = -0.06 y = -0.20 } size = { x = 0.08 y = 0.08 z = 0.30 } }
        { node = "legBR" colour = 0xFFC06A2A
          position = { x = 0.06 y = -0.20 } size = { x = 0.08 y = 0.08 z = 0.30 } }
        { kind = "cylinder" colour = 0xFFE8E0D0
          position = { y = -0.50 z = 0.40 } size = { x = 0.1 y = 0.4 z = 0.1 } segments = 6 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
