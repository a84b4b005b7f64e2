# Interface pictures drawn without blending (maps, thumbnails).
Material {
    shader = "interface" blend = 0 flagBit = 4 twoSided = true
}
