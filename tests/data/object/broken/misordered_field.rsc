TestItem {
    weight = 2
    name = "Heavy"
}
