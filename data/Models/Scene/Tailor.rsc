# A tailor's shop: hides or wool make coats.
# The finished building, then its construction stages: the staked-out plot and the raised frame.
GraphicsMesh {
    shapes = [
        { colour = 0xFFB89A78
          size = { x = 2.8 y = 2.8 z = 1.8 } }
        { kind = "prism" colour = 0xFF7A5A8A
          position = { z = 1.8 } size = { x = 3.2 y = 3.2 z = 1.4 } }
        { colour = 0xFF6A4A32
          position = { y = -1.49 } size = { x = 0.7 y = 0.05 z = 1.2 } }
        { kind = "cylinder" colour = 0xFF6A6460
          position = { x = 0.8 y = 0.8 z = 1.8 } size = { x = 0.4 y = 0.4 z = 1.9 } segments = 6 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh plot {
    shapes = [
        { colour = 0xFF8A7A5A
          size = { x = 2.9 y = 2.9 z = 0.05 } }
        { colour = 0xFF7A5230
          position = { x = 0.75 } size = { x = 1.2 y = 0.5 z = 0.4 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh frame {
    shapes = [
        { colour = 0xFF8C8C84
          size = { x = 2.8 y = 2.8 z = 0.2 } }
        { colour = 0xFF9A7048
          position = { x = -1.2 y = -1.2 z = 0.2 } size = { x = 0.2 y = 0.2 z = 2.8 } }
        { colour = 0xFF9A7048
          position = { x = 1.2 y = -1.2 z = 0.2 } size = { x = 0.2 y = 0.2 z = 2.8 } }
        { colour = 0xFF9A7048
          position = { x = 1.2 y = 1.2 z = 0.2 } size = { x = 0.2 y = 0.2 z = 2.8 } }
        { colour = 0xFF9A7048
          position = { x = -1.2 y = 1.2 z = 0.2 } size = { x = 0.2 y = 0.2 z = 2.8 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

PickingMesh pick {
    meshes = [ { vertices = [ { x = -1.4 y = -1.4 z = 0 } { x = 1.4 y = -1.4 z = 0 } { x = 1.4 y = 1.4 z = 0 } { x = -1.4 y = 1.4 z = 0 } { x = -1.4 y = -1.4 z = 3.2 } { x = 1.4 y = -1.4 z = 3.2 } { x = 1.4 y = 1.4 z = 3.2 } { x = -1.4 y = 1.4 z = 3.2 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

PickingMesh plotPick {
    meshes = [ { vertices = [ { x = -1.4 y = -1.4 z = 0 } { x = 1.4 y = -1.4 z = 0 } { x = 1.4 y = 1.4 z = 0 } { x = -1.4 y = 1.4 z = 0 } { x = -1.4 y = -1.4 z = 0.4 } { x = 1.4 y = -1.4 z = 0.4 } { x = 1.4 y = 1.4 z = 0.4 } { x = -1.4 y = 1.4 z = 0.4 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

# Selection outlines of the finished building and of its two construction stages.
EdgeMesh outline {
    mesh = ref "Models/Scene/Tailor.rsc"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh plotOutline {
    mesh = ref "Models/Scene/Tailor.rsc:plot"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh frameOutline {
    mesh = ref "Models/Scene/Tailor.rsc:frame"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}
