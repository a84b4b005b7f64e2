# Two doors: the first south, the second north.
PointList {
    points = [
        { name = "use" position = { x = 0 y = -2 z = 0 } yaw = 180 }
        { name = "use" position = { x = 0 y = 3 z = 0 } yaw = 0 }
    ]
}
