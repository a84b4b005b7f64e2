# A cemetery of thirty graves.
# The finished building, then its construction stages: the staked-out plot and the raised frame.
GraphicsMesh {
    shapes = [
        { colour = 0xFF6A8A4A
          size = { x = 9.8 y = 11.8 z = 0.05 } }
        { colour = 0xFF6A4A32
          position = { x = -4.8 y = -5.8 } size = { x = 0.15 y = 0.15 z = 1.0 } }
        { colour = 0xFF6A4A32
          position = { x = 4.8 y = -5.8 } size = { x = 0.15 y = 0.15 z = 1.0 } }
        { colour = 0xFF6A4A32
          position = { x = 4.8 y = 5.8 } size = { x = 0.15 y = 0.15 z = 1.0 } }
        { colour = 0xFF6A4A32
          position = { x = -4.8 y = 5.8 } size = { x = 0.15 y = 0.15 z = 1.0 } }
        { kind = "cylinder" colour = 0xFF3A5A2A
          position = { x = -4.0 y = 5.0 } size = { x = 1.2 y = 1.2 z = 2.6 } segments = 8 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh plot {
    shapes = [
        { colour = 0xFF8A7A5A
          size = { x = 9.9 y = 11.9 z = 0.05 } }
        { colour = 0xFF7A5230
          position = { x = 3.5 } size = { x = 1.2 y = 0.5 z = 0.4 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh frame {
    shapes = [
        { colour = 0xFF8C8C84
          size = { x = 9.8 y = 11.8 z = 0.2 } }
        { colour = 0xFF9A7048
          position = { x = -4.7 y = -5.7 z = 0.2 } size = { x = 0.2 y = 0.2 z = 0.6 } }
        { colour = 0xFF9A7048
          position = { x = 4.7 y = -5.7 z = 0.2 } size = { x = 0.2 y = 0.2 z = 0.6 } }
        { colour = 0xFF9A7048
          position = { x = 4.7 y = 5.7 z = 0.2 } size = { x = 0.2 y = 0.2 z = 0.6 } }
        { colour = 0xFF9A7048
          position = { x = -4.7 y = 5.7 z = 0.2 } size = { x = 0.2 y = 0.2 z = 0.6 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

PickingMesh pick {
    meshes = [ { vertices = [ { x = -4.9 y = -5.9 z = 0 } { x = 4.9 y = -5.9 z = 0 } { x = 4.9 y = 5.9 z = 0 } { x = -4.9 y = 5.9 z = 0 } { x = -4.9 y = -5.9 z = 1 } { x = 4.9 y = -5.9 z = 1 } { x = 4.9 y = 5.9 z = 1 } { x = -4.9 y = 5.9 z = 1 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

PickingMesh plotPick {
    meshes = [ { vertices = [ { x = -4.9 y = -5.9 z = 0 } { x = 4.9 y = -5.9 z = 0 } { x = 4.9 y = 5.9 z = 0 } { x = -4.9 y = 5.9 z = 0 } { x = -4.9 y = -5.9 z = 0.4 } { x = 4.9 y = -5.9 z = 0.4 } { x = 4.9 y = 5.9 z = 0.4 } { x = -4.9 y = 5.9 z = 0.4 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

# Selection outlines of the finished building and of its two construction stages.
EdgeMesh outline {
    mesh = ref "Models/Scene/Cemetery.rsc"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh plotOutline {
    mesh = ref "Models/Scene/Cemetery.rsc:plot"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh frameOutline {
    mesh = ref "Models/Scene/Cemetery.rsc:frame"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}
