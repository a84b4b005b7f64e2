GraphicsMesh {
    nodes = [ { name = "root" parent = "" position = { x = 0 y = 0 z = 0 } yaw = 0 } ]
    shapes = [
        { kind = "pyramid" node = "root" material = 0 colour = 0xFFFFFFFF
          position = { x = 0 y = 0 z = 0 } size = { x = 1 y = 1 z = 1 } yaw = 0 segments = 0 }
    ]
    materialSets = [ ]
}
