# Cabbage: round heads in a rosette of leaves.
GraphicsMesh {
    shapes = [
        { kind = "cylinder" colour = 0xFF6AA060
          size = { x = 0.8 y = 0.8 z = 0.15 } segments = 8 }
        { kind = "cylinder" colour = 0xFF90C080
          position = { z = 0.15 } size = { x = 0.5 y = 0.5 z = 0.35 } segments = 8 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
