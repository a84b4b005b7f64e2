# Beans: climbing vines on a pole.
GraphicsMesh {
    shapes = [
        { kind = "cylinder" colour = 0xFF7A5A3A
          size = { x = 0.08 y = 0.08 z = 1.2 } segments = 4 }
        { kind = "cylinder" colour = 0xFF5A8A3A
          size = { x = 0.4 y = 0.4 z = 1.0 } segments = 6 }
        { kind = "cone" colour = 0xFF3E6A2A
          position = { z = 1.0 } size = { x = 0.35 y = 0.35 z = 0.25 } segments = 6 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
