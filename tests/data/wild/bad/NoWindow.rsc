AnimalDescription {
    windowSize = 0
}
