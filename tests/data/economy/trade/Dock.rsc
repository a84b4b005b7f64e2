# A post's points: a door on its east side and the boat's mooring three cells west, facing north.
PointList {
    points = [
        { name = "use" position = { x = 2 y = 0 z = 0 } yaw = 0 }
        { name = "boat" position = { x = -3 y = 0 z = 0 } yaw = 0 }
    ]
}
