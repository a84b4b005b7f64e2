Material {
    shader = "standard" blend = 0 flagBit = 0 twoSided = false
}
Material glass {
    shader = "standard" blend = 1 flagBit = 3 twoSided = true
}
MaterialInstance cloth {
    material = ref "graphics/Materials.rsc" colour = 0xFFFFFFFF
    textures = [ { name = "diffuse" path = "Textures/Cloth.bmp" } ]
}
MaterialInstance metal {
    material = ref "graphics/Materials.rsc" colour = 0xFFC0C0C0 textures = [ ]
}
MaterialInstance burnt {
    material = ref "graphics/Materials.rsc:glass" colour = 0xFF202020 textures = [ ]
}
