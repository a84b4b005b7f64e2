# A grown pine: a tall narrow cone.
GraphicsMesh {
    nodes = [ ]
    shapes = [
        { kind = "cylinder" node = "" material = 0 colour = 0xFF5A4030
          position = { x = 0 y = 0 z = 0 } size = { x = 0.35 y = 0.35 z = 1.5 } yaw = 0 segments = 6 }
        { kind = "cone" node = "" material = 0 colour = 0xFF2E5A34
          position = { x = 0 y = 0 z = 1.2 } size = { x = 2.4 y = 2.4 z = 4.8 } yaw = 0 segments = 8 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
