# A door one cell south of a building's origin, and a spot for things it makes.
PointList {
    points = [
        { name = "use" position = { x = 0 y = -2 z = 0 } yaw = 180 }
        { name = "create" position = { x = 2 y = 0 z = 0 } yaw = 0 }
        { name = "Use" position = { x = 5 y = 5 z = 0 } yaw = 0 }
    ]
}
