# A door two cells south of a building's origin, and a second one on its north side.
PointList {
    points = [
        { name = "use" position = { x = 0 y = -2 z = 0 } yaw = 180 }
        { name = "use" position = { x = 0 y = 3 z = 0 } yaw = 0 }
    ]
}
