TestItem {
    name = "Nameless weight"
}
