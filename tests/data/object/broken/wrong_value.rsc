TestItem {
    name = "Heavy"
    weight = "very"
}
