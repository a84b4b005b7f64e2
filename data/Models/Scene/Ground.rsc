# The ground under a menu scene: a wide flat disc of grass with a river across it.
GraphicsMesh {
    shapes = [
        { kind = "cylinder" colour = 0xFF6F8F4A
          position = { z = -0.5 } size = { x = 160 y = 160 z = 0.5 } segments = 24 }
        { colour = 0xFF4A7FA8
          position = { y = 18 z = -0.02 } size = { x = 160 y = 6 z = 0.05 } yaw = 8 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
