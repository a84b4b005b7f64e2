AnimalDescription {
    maturityAge = 0.0
}
