# Potatoes: low leafy plants over the tubers.
GraphicsMesh {
    shapes = [
        { kind = "cylinder" colour = 0xFF4E7A36
          size = { x = 0.7 y = 0.7 z = 0.3 } segments = 6 }
        { kind = "cone" colour = 0xFF6A9A48
          position = { z = 0.3 } size = { x = 0.6 y = 0.6 z = 0.2 } segments = 6 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
