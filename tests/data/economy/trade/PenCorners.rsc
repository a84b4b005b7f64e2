# The two corners of a pen.
PointList {
    points = [
        { name = "create" position = { x = -1 y = -1 z = 0 } yaw = 0 }
        { name = "create" position = { x = 5 y = 5 z = 0 } yaw = 0 }
    ]
}
