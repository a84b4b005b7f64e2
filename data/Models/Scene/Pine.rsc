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

# The dark pine of damp hollows: a fuller, darker cone.
GraphicsMesh dark {
    shapes = [
        { kind = "cylinder" colour = 0xFF4E3828
          size = { x = 0.4 y = 0.4 z = 1.4 } segments = 6 }
        { kind = "cone" colour = 0xFF1F4427
          position = { z = 1.0 } size = { x = 2.8 y = 2.8 z = 4.4 } segments = 8 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
