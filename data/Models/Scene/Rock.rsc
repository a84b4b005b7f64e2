# A stone outcrop.
GraphicsMesh {
    shapes = [
        { kind = "cone" colour = 0xFF8A8A86
          size = { x = 2.2 y = 1.8 z = 1.2 } segments = 6 }
        { kind = "cone" colour = 0xFF7C7C78
          position = { x = 0.8 y = 0.4 } size = { x = 1.2 z = 0.8 } yaw = 30 segments = 5 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
