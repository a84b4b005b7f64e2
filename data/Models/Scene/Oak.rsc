# A grown oak: a thick trunk under a broad crown.
GraphicsMesh {
    shapes = [
        { kind = "cylinder" colour = 0xFF5A4030
          size = { x = 0.5 y = 0.5 z = 2.4 } segments = 8 }
        { kind = "cylinder" colour = 0xFF4C7A34
          position = { z = 2.0 } size = { x = 3.2 y = 3.2 z = 2.6 } segments = 10 }
        { kind = "cone" colour = 0xFF558A3A
          position = { z = 4.6 } size = { x = 3.0 y = 3.0 z = 1.2 } segments = 10 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
