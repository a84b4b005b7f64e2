# The dome around the camera: unlit, drawn behind everything, its horizon in the fog's colour.
Material {
    shader = "sky" twoSided = true
}
MaterialInstance dome {
    material = ref "Material/Sky.rsc"
}
