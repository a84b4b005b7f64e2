# A cottage of three by three cells: timber walls under a thatched roof.
GraphicsMesh {
    shapes = [
        { colour = 0xFFA08060
          size = { x = 2.8 y = 2.8 z = 1.8 } }
        { kind = "prism" colour = 0xFFC8A858
          position = { z = 1.8 } size = { x = 3.2 y = 3.2 z = 1.4 } }
        { colour = 0xFF6A4A32
          position = { x = 0.9 y = -1.41 } size = { x = 0.6 y = 0.05 z = 1.2 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
