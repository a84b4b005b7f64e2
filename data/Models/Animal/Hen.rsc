# A hen of simple shapes: a round body, a small head with a red comb, two short legs.
GraphicsMesh {
    nodes = [
        { name = "root" }
        { name = "legFL" parent = "root" position = { x = -0.06 y = 0.0 z = 0.15 } }
        { name = "legFR" parent = "root" position = { x = 0.06 y = 0.0 z = 0.15 } }
        { name = "legBL" parent = "root" position = { x = -0.06 y = 0.0 z = 0.15 } }
        { name = "legBR" parent = "root" position = { x = 0.06 y = 0.0 z = 0.15 } }
        { name = "head" parent = "root" position = { y = 0.15 z = 0.4 } }
    ]
    shapes = [
        { colour = 0xFFB07040
          position = { z = 0.15 } size = { x = 0.25 y = 0.35 z = 0.25 } }
        { node = "head" colour = 0xFFB07040
          position = { y = 0.18 z = 0.4 } size = { x = 0.12 y = 0.12 z = 0.12 } }
        { node = "head" colour = 0xFFC02020
          position = { y = 0.18 z = 0.46 } size = { x = 0.03 y = 0.08 z = 0.05 } }
        { node = "legFL" colour = 0xFFD8B030
          position = { x = -0.06 } size = { x = 0.03 y = 0.03 z = 0.15 } }
        { node = "legFR" colour = 0xFFD8B030
          position = { x = 0.06 } size = { x = 0.03 y = 0.03 z = 0.15 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
