# A school of twenty pupils and a teacher.
# The finished building, then its construction stages: the staked-out plot and the raised frame.
GraphicsMesh {
    shapes = [
        { colour = 0xFFB49A70
          size = { x = 4.8 y = 4.8 z = 2.2 } }
        { kind = "prism" colour = 0xFF7A3A2A
          position = { z = 2.2 } size = { x = 5.2 y = 5.2 z = 1.8 } }
        { colour = 0xFF6A4A32
          position = { y = -2.49 } size = { x = 0.7 y = 0.05 z = 1.2 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh plot {
    shapes = [
        { colour = 0xFF8A7A5A
          size = { x = 4.9 y = 4.9 z = 0.05 } }
        { colour = 0xFF7A5230
          position = { x = 1.25 } size = { x = 1.2 y = 0.5 z = 0.4 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh frame {
    shapes = [
        { colour = 0xFF8C8C84
          size = { x = 4.8 y = 4.8 z = 0.2 } }
        { colour = 0xFF9A7048
          position = { x = -2.2 y = -2.2 z = 0.2 } size = { x = 0.2 y = 0.2 z = 3.6 } }
        { colour = 0xFF9A7048
          position = { x = 2.2 y = -2.2 z = 0.2 } size = { x = 0.2 y = 0.2 z = 3.6 } }
        { colour = 0xFF9A7048
          position = { x = 2.2 y = 2.2 z = 0.2 } size = { x = 0.2 y = 0.2 z = 3.6 } }
        { colour = 0xFF9A7048
          position = { x = -2.2 y = 2.2 z = 0.2 } size = { x = 0.2 y = 0.2 z = 3.6 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

PickingMesh pick {
    meshes = [ { vertices = [ { x = -2.4 y = -2.4 z = 0 } { x = 2.4 y = -2.4 z = 0 } { x = 2.4 y = 2.4 z = 0 } { x = -2.4 y = 2.4 z = 0 } { x = -2.4 y = -2.4 z = 4 } { x = 2.4 y = -2.4 z = 4 } { x = 2.4 y = 2.4 z = 4 } { x = -2.4 y = 2.4 z = 4 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

PickingMesh plotPick {
    meshes = [ { vertices = [ { x = -2.4 y = -2.4 z = 0 } { x = 2.4 y = -2.4 z = 0 } { x = 2.4 y = 2.4 z = 0 } { x = -2.4 y = 2.4 z = 0 } { x = -2.4 y = -2.4 z = 0.4 } { x = 2.4 y = -2.4 z = 0.4 } { x = 2.4 y = 2.4 z = 0.4 } { x = -2.4 y = 2.4 z = 0.4 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

# Selection outlines of the finished building and of its two construction stages.
EdgeMesh outline {
    mesh = ref "Models/Scene/School.rsc"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh plotOutline {
    mesh = ref "Models/Scene/School.rsc:plot"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh frameOutline {
    mesh = ref "Models/Scene/School.rsc:frame"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}
