# A small orchard tree: a short trunk under a round crown hung with plums.
GraphicsMesh {
    shapes = [
        { kind = "cylinder" colour = 0xFF5A4030
          size = { x = 0.3 y = 0.3 z = 1.4 } segments = 6 }
        { kind = "cylinder" colour = 0xFF4C7A34
          position = { z = 1.2 } size = { x = 1.8 y = 1.8 z = 1.4 } segments = 8 }
        { colour = 0xFF6A3070
          position = { x = 0.7 y = 0.3 z = 1.6 } size = { x = 0.18 y = 0.18 z = 0.18 } }
        { colour = 0xFF6A3070
          position = { x = -0.6 y = 0.5 z = 1.9 } size = { x = 0.18 y = 0.18 z = 0.18 } }
        { colour = 0xFF6A3070
          position = { x = 0.1 y = -0.75 z = 1.7 } size = { x = 0.18 y = 0.18 z = 0.18 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
