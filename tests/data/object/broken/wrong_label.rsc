TestItem {
    name = "Heavy"
    mass = 2
}
