# Interface pictures drawn without blending (maps, thumbnails).
Material {
    shader = "interface" flagBit = 4 twoSided = true
}
