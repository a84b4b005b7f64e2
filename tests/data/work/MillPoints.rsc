# Six work places along the front of a mill and two output spots at its side.
PointList {
    points = [
        { name = "use" position = { x = -2 y = -3 z = 0 } yaw = 180 }
        { name = "use" position = { x = -1 y = -3 z = 0 } yaw = 180 }
        { name = "use" position = { x = 0 y = -3 z = 0 } yaw = 180 }
        { name = "use" position = { x = 1 y = -3 z = 0 } yaw = 180 }
        { name = "use" position = { x = 2 y = -3 z = 0 } yaw = 180 }
        { name = "use" position = { x = 3 y = -3 z = 0 } yaw = 180 }
        { name = "create" position = { x = 4 y = 0 z = 0 } yaw = 90 }
        { name = "create" position = { x = 4 y = 1 z = 0 } yaw = 90 }
    ]
}
