# A wood axe held at the "tool" node: handle along -z, head at the bottom end.
GraphicsMesh {
    shapes = [
        { kind = "cylinder" colour = 0xFF8B6B43
          position = { z = -0.6 } size = { x = 0.04 y = 0.04 z = 0.7 } segments = 6 }
        { kind = "prism" colour = 0xFF9A9A9A
          position = { x = 0.06 z = -0.62 } size = { x = 0.1 y = 0.03 z = 0.12 } yaw = 90 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
