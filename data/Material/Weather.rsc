# Falling rain and snow: blended sprites, seen from both sides.
Material {
    shader = "precipitation" blend = 1 flagBit = 5 twoSided = true
}
MaterialInstance rain {
    material = ref "Material/Weather.rsc" colour = 0x80B0C4DE
}
MaterialInstance snow {
    material = ref "Material/Weather.rsc" colour = 0xE0FFFFFF
}
