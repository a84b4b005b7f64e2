HerdDescription {
    growthPeriod = 0.0
}
