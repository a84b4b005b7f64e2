EdgeMesh {
    mesh = ref "graphics/Figure.rsc"
    materials = [ null, null ]
}
