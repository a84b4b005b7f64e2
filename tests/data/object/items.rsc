# Items for the resource tests: the first unnamed object answers the bare path.
TestItem {
    name = "Bucket"
    weight = 3
}

TestTool hammer {
    name = "Hammer"
    weight = 5
    sharpness = 2
}

TestItem rope {
    name = "Rope"
    weight = 1
}
