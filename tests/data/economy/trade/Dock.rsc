# A post's points: a door on its east side, the boat's mooring three cells west, facing north, and
# the corners of the pen where bought animals wait, north-east of the door.
PointList {
    points = [
        { name = "use" position = { x = 2 y = 0 z = 0 } yaw = 0 }
        { name = "boat" position = { x = -3 y = 0 z = 0 } yaw = 0 }
        { name = "create" position = { x = 2 y = 1 z = 0 } yaw = 0 }
        { name = "create" position = { x = 4 y = 3 z = 0 } yaw = 0 }
    ]
}
