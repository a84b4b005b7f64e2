HerdDescription {
    rangeSize = 0
}
