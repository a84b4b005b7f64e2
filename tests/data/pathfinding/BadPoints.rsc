PointList {
    points = [
        { name = "use" position = { x = 0 y = -2 z = 0 } heading = 180 }
    ]
}
