# A door two cells south of a building's origin.
PointList {
    points = [
        { name = "use" position = { x = 0 y = -2 z = 0 } yaw = 180 }
    ]
}
