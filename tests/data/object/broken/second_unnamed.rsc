TestItem {
    name = "First"
    weight = 1
}
TestItem {
    name = "Second"
    weight = 2
}
