# The picking shape of a pile: a box one cell wide and half a cell high.
PickingMesh {
    meshes = [ { vertices = [ { x = -0.4 y = -0.4 z = 0 } { x = 0.4 y = -0.4 z = 0 } { x = 0.4 y = 0.4 z = 0 } { x = -0.4 y = 0.4 z = 0 }
                              { x = -0.4 y = -0.4 z = 0.6 } { x = 0.4 y = -0.4 z = 0.6 } { x = 0.4 y = 0.4 z = 0.6 } { x = -0.4 y = 0.4 z = 0.6 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}
