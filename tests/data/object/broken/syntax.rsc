TestItem {
    name = "Unfinished"
    weight =
}
