# A plant that grows in no time.
GrowthDescription {
    growthMonths = 0.0
}
