PopulationDescription {
    cellSize = 16
    sectorSize = 8
}
