EdgeMesh {
    mesh = ref "graphics/Figure.rsc"
    materials = [ ref "graphics/Materials.rsc:cloth", null, ref "graphics/Materials.rsc:metal", null ]
}
