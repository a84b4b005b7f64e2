# Interface sprites with alpha blending.
Material {
    shader = "interface" blend = 1 flagBit = 4 twoSided = true
}
