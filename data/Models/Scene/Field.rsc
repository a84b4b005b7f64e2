# A crop field of eight by eight cells in rows.
GraphicsMesh {
    shapes = [
        { colour = 0xFF7A5A3A
          size = { x = 8 y = 8 z = 0.05 } }
        { colour = 0xFFB8A848
          position = { y = -3.5 z = 0.05 } size = { x = 7.6 y = 0.5 z = 0.3 } }
        { colour = 0xFFB8A848
          position = { y = -2.5 z = 0.05 } size = { x = 7.6 y = 0.5 z = 0.3 } }
        { colour = 0xFFB8A848
          position = { y = -1.5 z = 0.05 } size = { x = 7.6 y = 0.5 z = 0.3 } }
        { colour = 0xFFB8A848
          position = { y = -0.5 z = 0.05 } size = { x = 7.6 y = 0.5 z = 0.3 } }
        { colour = 0xFFB8A848
          position = { y = 0.5 z = 0.05 } size = { x = 7.6 y = 0.5 z = 0.3 } }
        { colour = 0xFFB8A848
          position = { y = 1.5 z = 0.05 } size = { x = 7.6 y = 0.5 z = 0.3 } }
        { colour = 0xFFB8A848
          position = { y = 2.5 z = 0.05 } size = { x = 7.6 y = 0.5 z = 0.3 } }
        { colour = 0xFFB8A848
          position = { y = 3.5 z = 0.05 } size = { x = 7.6 y = 0.5 z = 0.3 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
