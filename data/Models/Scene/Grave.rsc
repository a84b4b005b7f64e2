# A grave: a low mound and a grey headstone.
GraphicsMesh {
    shapes = [
        { colour = 0xFF5A6A3A
          size = { x = 0.6 y = 1.0 z = 0.15 } }
        { colour = 0xFF8C8C88
          position = { y = 0.45 } size = { x = 0.5 y = 0.12 z = 0.6 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
