GraphicsMesh {
    nodes = [
        { name = "arm" parent = "body" position = { x = 0 y = 0 z = 0 } yaw = 0 }
        { name = "body" parent = "" position = { x = 0 y = 0 z = 0 } yaw = 0 }
    ]
    shapes = [ ]
    materialSets = [ ]
}
