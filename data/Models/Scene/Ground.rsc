# The ground under a menu scene: a wide flat disc of grass with a river across it.
GraphicsMesh {
    nodes = [ ]
    shapes = [
        { kind = "cylinder" node = "" material = 0 colour = 0xFF6F8F4A
          position = { x = 0 y = 0 z = -0.5 } size = { x = 160 y = 160 z = 0.5 } yaw = 0 segments = 24 }
        { kind = "box" node = "" material = 0 colour = 0xFF4A7FA8
          position = { x = 0 y = 18 z = -0.02 } size = { x = 160 y = 6 z = 0.05 } yaw = 8 segments = 0 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
