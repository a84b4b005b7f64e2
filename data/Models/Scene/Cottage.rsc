# A cottage of three by three cells: timber walls under a thatched roof.
GraphicsMesh {
    nodes = [ ]
    shapes = [
        { kind = "box" node = "" material = 0 colour = 0xFFA08060
          position = { x = 0 y = 0 z = 0 } size = { x = 2.8 y = 2.8 z = 1.8 } yaw = 0 segments = 0 }
        { kind = "prism" node = "" material = 0 colour = 0xFFC8A858
          position = { x = 0 y = 0 z = 1.8 } size = { x = 3.2 y = 3.2 z = 1.4 } yaw = 0 segments = 0 }
        { kind = "box" node = "" material = 0 colour = 0xFF6A4A32
          position = { x = 0.9 y = -1.41 z = 0 } size = { x = 0.6 y = 0.05 z = 1.2 } yaw = 0 segments = 0 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
