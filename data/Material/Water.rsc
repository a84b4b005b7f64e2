# Water surfaces: blended, lit.
Material {
    shader = "water" blend = 1 flagBit = 1
}
