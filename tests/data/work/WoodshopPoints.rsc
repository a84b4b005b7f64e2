# Two work places at the front of a 3 x 3 woodshop and two output spots beside them.
PointList {
    points = [
        { name = "use" position = { x = 0 y = -2 z = 0 } yaw = 180 }
        { name = "use" position = { x = 1 y = -2 z = 0 } yaw = 180 }
        { name = "create" position = { x = 3 y = 0 z = 0 } yaw = 90 }
        { name = "create" position = { x = 3 y = 1 z = 0 } yaw = 90 }
    ]
}
