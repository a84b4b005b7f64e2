# A berry bush: a low round shrub dotted with red fruit.
GraphicsMesh {
    shapes = [
        { kind = "cylinder" colour = 0xFF3F6B2E
          size = { x = 1.1 y = 1.1 z = 0.7 } segments = 8 }
        { kind = "cone" colour = 0xFF4A7A34
          position = { z = 0.7 } size = { x = 1.0 y = 1.0 z = 0.3 } segments = 8 }
        { colour = 0xFFB02030
          position = { x = 0.35 y = 0.2 z = 0.55 } size = { x = 0.12 y = 0.12 z = 0.12 } }
        { colour = 0xFFB02030
          position = { x = -0.3 y = 0.3 z = 0.6 } size = { x = 0.12 y = 0.12 z = 0.12 } }
        { colour = 0xFFB02030
          position = { x = 0.05 y = -0.4 z = 0.5 } size = { x = 0.12 y = 0.12 z = 0.12 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
