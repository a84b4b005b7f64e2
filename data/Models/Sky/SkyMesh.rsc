# A wide dome around the camera: a cone over a short cylinder, pale blue.
GraphicsMesh {
    nodes = [ { name = "root" parent = "" position = { x = 0 y = 0 z = 0 } yaw = 0 } ]
    shapes = [
        { kind = "cylinder" node = "root" material = 0 colour = 0xFFB8D4F0
          position = { x = 0 y = 0 z = -50 } size = { x = 900 y = 900 z = 100 } yaw = 0 segments = 24 }
        { kind = "cone" node = "root" material = 0 colour = 0xFF9CC4EC
          position = { x = 0 y = 0 z = 50 } size = { x = 900 y = 900 z = 200 } yaw = 0 segments = 24 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
