# A resource whose random variant is one in none.
NaturalResourceDescription {
    variantRandomness = 0
}
