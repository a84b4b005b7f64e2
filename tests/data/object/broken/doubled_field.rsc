TestItem {
    name = "Heavy"
    weight = 2
    name = "Light"
}
