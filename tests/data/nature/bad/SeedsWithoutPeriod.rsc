# A plant that seeds with a period of 0 months.
GrowthDescription {
    seeds = true
    seedingRadius = 2
}
