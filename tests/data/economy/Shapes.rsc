# Ground shapes for the quarry and the terraformed yard; vertices on cell corners.
PickingMesh pit {
    meshes = [ { vertices = [ { x = 0 y = 0 z = -10 } { x = 1 y = 0 z = -3 } { x = 0 y = 1 z = -1 } { x = 1 y = 1 z = 0 } ]
                 triangles = [ 0, 1, 2, 1, 3, 2 ] } ]
}
PickingMesh raise {
    meshes = [ { vertices = [ { x = 0 y = 0 z = 2 } { x = 1 y = 0 z = 2 } { x = 3 y = 3 z = 2 } ]
                 triangles = [ 0, 1, 2 ] } ]
}
PickingMesh lower {
    meshes = [ { vertices = [ { x = 0 y = 1 z = -1 } { x = 1 y = 1 z = -1 } { x = 2 y = 1 z = 1 } ]
                 triangles = [ 0, 1, 2 ] } ]
}
