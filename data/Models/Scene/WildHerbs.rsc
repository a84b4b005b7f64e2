# Wild herbs: a tuft of green stalks with pale flowers.
GraphicsMesh {
    shapes = [
        { kind = "cone" colour = 0xFF5E9A42
          size = { x = 0.5 y = 0.5 z = 0.45 } segments = 6 }
        { kind = "cone" colour = 0xFF6AA84C
          position = { x = 0.2 y = 0.1 } size = { x = 0.3 y = 0.3 z = 0.35 } segments = 5 }
        { colour = 0xFFE8E4F0
          position = { z = 0.42 } size = { x = 0.1 y = 0.1 z = 0.06 } }
        { colour = 0xFFB8A0D8
          position = { x = 0.2 y = 0.1 z = 0.33 } size = { x = 0.08 y = 0.08 z = 0.05 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
