PopulationDescription {
    cellSize = 0
}
