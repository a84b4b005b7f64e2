PointList {
    points = [
        { name = "door"  position = { x = 0 y = -2 z = 0 } yaw = 180 }
        { name = "smoke" position = { x = 1 y = 1 z = 4.5 } yaw = 0 }
    ]
}
