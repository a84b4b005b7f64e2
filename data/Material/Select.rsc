# Selection outlines: a faint fill over what is picked and a bright band along its edges.
Material {
    shader = "edge" blend = 1 twoSided = true
}
MaterialInstance fill {
    material = ref "Material/Select.rsc" colour = 0x30FFF0B0
}
MaterialInstance band {
    material = ref "Material/Select.rsc" colour = 0xE0FFD040
}
