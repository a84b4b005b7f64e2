TestItem {
    name = "Painted"
    weight = 2
    colour = 3
}
