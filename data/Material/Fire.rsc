# Flames and smoke: blended sprites, seen from both sides.
Material {
    shader = "particle" blend = 1 flagBit = 5 twoSided = true
}
MaterialInstance flame {
    material = ref "Material/Fire.rsc" colour = 0xE0FFA040
}
MaterialInstance smoke {
    material = ref "Material/Fire.rsc" colour = 0x90707070
}
