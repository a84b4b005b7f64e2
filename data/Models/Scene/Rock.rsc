# A stone outcrop.
GraphicsMesh {
    nodes = [ ]
    shapes = [
        { kind = "cone" node = "" material = 0 colour = 0xFF8A8A86
          position = { x = 0 y = 0 z = 0 } size = { x = 2.2 y = 1.8 z = 1.2 } yaw = 0 segments = 6 }
        { kind = "cone" node = "" material = 0 colour = 0xFF7C7C78
          position = { x = 0.8 y = 0.4 z = 0 } size = { x = 1.2 y = 1.0 z = 0.8 } yaw = 30 segments = 5 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
