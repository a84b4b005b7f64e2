PickingMesh {
    meshes = [ { vertices = [ { x = 0 y = 0 z = 0 } { x = 1 y = 0 z = 0 } { x = 0 y = 1 z = 0 } ]
                 triangles = [ 0, 1, 3 ] } ]
}
