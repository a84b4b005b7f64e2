ValueDescription {
    value = -3
}
