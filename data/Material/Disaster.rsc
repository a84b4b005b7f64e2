# Dust and debris of a tornado's funnel: blended sprites, seen from both sides.
Material {
    shader = "particle" blend = 1 flagBit = 5 twoSided = true
}
MaterialInstance funnel {
    material = ref "Material/Disaster.rsc" colour = 0xC0786E64
}
