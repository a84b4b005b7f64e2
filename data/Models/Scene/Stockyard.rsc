# A stockyard: 100 units a cell of logs, stone, iron, firewood and coal, in the open.
# The finished building, then its construction stages: the staked-out plot and the raised frame.
# Sized for the 6 x 6 cells every start lays it out on: the corner posts stand inside the
# footprint, on the ground the building's decal paints (a flat slab laid over a slope sank into
# it and left a notch, and a footprint wider than the cells put a post on the grass).
GraphicsMesh {
    shapes = [
        { colour = 0xFF6A4A32
          position = { x = -2.45 y = -2.45 } size = { x = 0.15 y = 0.15 z = 1.0 } }
        { colour = 0xFF6A4A32
          position = { x = 2.45 y = -2.45 } size = { x = 0.15 y = 0.15 z = 1.0 } }
        { colour = 0xFF6A4A32
          position = { x = 2.45 y = 2.45 } size = { x = 0.15 y = 0.15 z = 1.0 } }
        { colour = 0xFF6A4A32
          position = { x = -2.45 y = 2.45 } size = { x = 0.15 y = 0.15 z = 1.0 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh plot {
    shapes = [
        { colour = 0xFF7A5230
          position = { x = 1.5 } size = { x = 1.2 y = 0.5 z = 0.4 } }
        { colour = 0xFF9A7048
          position = { x = -2.45 y = -2.45 } size = { x = 0.1 y = 0.1 z = 0.4 } }
        { colour = 0xFF9A7048
          position = { x = 2.45 y = 2.45 } size = { x = 0.1 y = 0.1 z = 0.4 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

GraphicsMesh frame {
    shapes = [
        { colour = 0xFF9A7048
          position = { x = -2.45 y = -2.45 } size = { x = 0.2 y = 0.2 z = 0.6 } }
        { colour = 0xFF9A7048
          position = { x = 2.45 y = -2.45 } size = { x = 0.2 y = 0.2 z = 0.6 } }
        { colour = 0xFF9A7048
          position = { x = 2.45 y = 2.45 } size = { x = 0.2 y = 0.2 z = 0.6 } }
        { colour = 0xFF9A7048
          position = { x = -2.45 y = 2.45 } size = { x = 0.2 y = 0.2 z = 0.6 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

PickingMesh pick {
    meshes = [ { vertices = [ { x = -2.95 y = -2.95 z = 0 } { x = 2.95 y = -2.95 z = 0 } { x = 2.95 y = 2.95 z = 0 } { x = -2.95 y = 2.95 z = 0 } { x = -2.95 y = -2.95 z = 1 } { x = 2.95 y = -2.95 z = 1 } { x = 2.95 y = 2.95 z = 1 } { x = -2.95 y = 2.95 z = 1 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

PickingMesh plotPick {
    meshes = [ { vertices = [ { x = -2.95 y = -2.95 z = 0 } { x = 2.95 y = -2.95 z = 0 } { x = 2.95 y = 2.95 z = 0 } { x = -2.95 y = 2.95 z = 0 } { x = -2.95 y = -2.95 z = 0.4 } { x = 2.95 y = -2.95 z = 0.4 } { x = 2.95 y = 2.95 z = 0.4 } { x = -2.95 y = 2.95 z = 0.4 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}
