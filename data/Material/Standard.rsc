# Opaque, lit surfaces: the material most meshes use.
Material {
    blend = 0
}
MaterialInstance plain {
    material = ref "Material/Standard.rsc"
}
# What fire leaves of a building: the same shapes, blackened.
MaterialInstance charred {
    material = ref "Material/Standard.rsc" colour = 0xFF3C3632
}
