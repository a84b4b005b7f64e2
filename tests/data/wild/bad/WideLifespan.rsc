AnimalDescription {
    lifespan = 2.0
    lifespanTolerance = 3.0
}
