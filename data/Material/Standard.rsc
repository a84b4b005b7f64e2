# Opaque, lit surfaces: the material most meshes use.
Material {
    blend = 0
}
MaterialInstance plain {
    material = ref "Material/Standard.rsc"
}
