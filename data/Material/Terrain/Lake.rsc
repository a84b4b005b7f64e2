# Lake water.
MaterialInstance {
    material = ref "Material/Water.rsc" colour = 0xC03F6F9A
}
