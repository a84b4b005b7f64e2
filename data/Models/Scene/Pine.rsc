# A grown pine: a tall narrow cone.
GraphicsMesh {
    shapes = [
        { kind = "cylinder" colour = 0xFF5A4030
          size = { x = 0.35 y = 0.35 z = 1.5 } segments = 6 }
        { kind = "cone" colour = 0xFF2E5A34
          position = { z = 1.2 } size = { x = 2.4 y = 2.4 z = 4.8 } segments = 8 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
