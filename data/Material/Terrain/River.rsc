# River water.
MaterialInstance {
    material = ref "Material/Water.rsc" colour = 0xC04A7FA8
}
