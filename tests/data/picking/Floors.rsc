# Two unit squares: a floor at height 0 and a roof at height 2.
PickingMesh floor {
    meshes = [ { vertices = [ { x = -1 y = -1 z = 0 } { x = 1 y = -1 z = 0 } { x = 1 y = 1 z = 0 } { x = -1 y = 1 z = 0 } ]
                 triangles = [ 0, 1, 2, 0, 2, 3 ] } ]
}
PickingMesh roof {
    meshes = [ { vertices = [ { x = -1 y = -1 z = 2 } { x = 1 y = -1 z = 2 } { x = 1 y = 1 z = 2 } { x = -1 y = 1 z = 2 } ]
                 triangles = [ 0, 2, 1, 0, 3, 2 ] }
               { vertices = [ { x = 0 y = 0 z = 3 } { x = 0.5 y = 0 z = 3 } { x = 0 y = 0.5 z = 3 } ]
                 triangles = [ 0, 1, 2 ] } ]
}
