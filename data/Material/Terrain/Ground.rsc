# The terrain's ground.
MaterialInstance {
    material = ref "Material/Standard.rsc" colour = 0xFF6F8F4A
}
