# Opaque, lit surfaces: the material most meshes use.
Material {
    shader = "standard" blend = 0 flagBit = 0 twoSided = false
}
MaterialInstance plain {
    material = ref "Material/Standard.rsc" colour = 0xFFFFFFFF textures = [ ]
}
