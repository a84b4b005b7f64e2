# A market: stalls stocked from storage, where households take what they need.
# The finished square with a stall on each side, whose goods lie out under the awnings, then its
# construction stages: the staked-out plot and the raised frame.
GraphicsMesh {
    shapes = [
        { colour = 0xFF9A8A70
          size = { x = 5.9 y = 5.9 z = 0.05 } }
        { colour = 0xFF6A4A32
          position = { x = -1.9 y = -2.8 } size = { x = 0.1 y = 0.1 z = 2.0 } }
        { colour = 0xFF6A4A32
          position = { x = -1.9 y = -1.8 } size = { x = 0.1 y = 0.1 z = 2.0 } }
        { colour = 0xFF6A4A32
          position = { x = 1.9 y = -2.8 } size = { x = 0.1 y = 0.1 z = 2.0 } }
        { colour = 0xFF6A4A32
          position = { x = 1.9 y = -1.8 } size = { x = 0.1 y = 0.1 z = 2.0 } }
        { kind = "prism" colour = 0xFFA03C30
          position = { x = 0 y = -2.3 z = 2.0 } size = { x = 4.2 y = 1.4 z = 0.5 } }
        { colour = 0xFF6A4A32
          position = { x = -1.9 y = 1.8 } size = { x = 0.1 y = 0.1 z = 2.0 } }
        { colour = 0xFF6A4A32
          position = { x = -1.9 y = 2.8 } size = { x = 0.1 y = 0.1 z = 2.0 } }
        { colour = 0xFF6A4A32
          position = { x = 1.9 y = 1.8 } size = { x = 0.1 y = 0.1 z = 2.0 } }
        { colour = 0xFF6A4A32
          position = { x = 1.9 y = 2.8 } size = { x = 0.1 y = 0.1 z = 2.0 } }
        { kind = "prism" colour = 0xFFA03C30
          position = { x = 0 y = 2.3 z = 2.0 } size = { x = 4.2 y = 1.4 z = 0.5 } }
        { colour = 0xFF6A4A32
          position = { x = -2.8 y = -1.3 } size = { x = 0.1 y = 0.1 z = 2.0 } }
        { colour = 0xFF6A4A32
          position = { x = -2.8 y = 1.3 } size = { x = 0.1 y = 0.1 z = 2.0 } }
        { colour = 0xFF6A4A32
          position = { x = -1.8 y = -1.3 } size = { x = 0.1 y = 0.1 z = 2.0 } }
        { colour = 0xFF6A4A32
          position = { x = -1.8 y = 1.3 } size = { x = 0.1 y = 0.1 z = 2.0 } }
        { kind = "prism" colour = 0xFFA03C30
          position = { x = -2.3 y = 0 z = 2.0 } size = { x = 1.4 y = 3 z = 0.5 } }
        { colour = 0xFF6A4A32
          position = { x = 1.8 y = -1.3 } size = { x = 0.1 y = 0.1 z = 2.0 } }
        { colour = 0xFF6A4A32
          position = { x = 1.8 y = 1.3 } size = { x = 0.1 y = 0.1 z = 2.0 } }
        { colour = 0xFF6A4A32
          position = { x = 2.8 y = -1.3 } size = { x = 0.1 y = 0.1 z = 2.0 } }
        { colour = 0xFF6A4A32
          position = { x = 2.8 y = 1.3 } size = { x = 0.1 y = 0.1 z = 2.0 } }
        { kind = "prism" colour = 0xFFA03C30
          position = { x = 2.3 y = 0 z = 2.0 } size = { x = 1.4 y = 3 z = 0.5 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh plot {
    shapes = [
        { colour = 0xFF8A7A5A
          size = { x = 5.9 y = 5.9 z = 0.05 } }
        { colour = 0xFF7A5230
          position = { x = 1.5 } size = { x = 1.2 y = 0.5 z = 0.4 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh frame {
    shapes = [
        { colour = 0xFF8C8C84
          size = { x = 5.8 y = 5.8 z = 0.2 } }
        { colour = 0xFF9A7048
          position = { x = -2.7 y = -2.7 z = 0.2 } size = { x = 0.2 y = 0.2 z = 3.6 } }
        { colour = 0xFF9A7048
          position = { x = 2.7 y = -2.7 z = 0.2 } size = { x = 0.2 y = 0.2 z = 3.6 } }
        { colour = 0xFF9A7048
          position = { x = 2.7 y = 2.7 z = 0.2 } size = { x = 0.2 y = 0.2 z = 3.6 } }
        { colour = 0xFF9A7048
          position = { x = -2.7 y = 2.7 z = 0.2 } size = { x = 0.2 y = 0.2 z = 3.6 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

PickingMesh pick {
    meshes = [ { vertices = [ { x = -2.9 y = -2.9 z = 0 } { x = 2.9 y = -2.9 z = 0 } { x = 2.9 y = 2.9 z = 0 } { x = -2.9 y = 2.9 z = 0 } { x = -2.9 y = -2.9 z = 4 } { x = 2.9 y = -2.9 z = 4 } { x = 2.9 y = 2.9 z = 4 } { x = -2.9 y = 2.9 z = 4 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

PickingMesh plotPick {
    meshes = [ { vertices = [ { x = -2.9 y = -2.9 z = 0 } { x = 2.9 y = -2.9 z = 0 } { x = 2.9 y = 2.9 z = 0 } { x = -2.9 y = 2.9 z = 0 } { x = -2.9 y = -2.9 z = 0.4 } { x = 2.9 y = -2.9 z = 0.4 } { x = 2.9 y = 2.9 z = 0.4 } { x = -2.9 y = 2.9 z = 0.4 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

# Selection outlines of the finished building and of its two construction stages.
EdgeMesh outline {
    mesh = ref "Models/Scene/Market.rsc"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh plotOutline {
    mesh = ref "Models/Scene/Market.rsc:plot"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh frameOutline {
    mesh = ref "Models/Scene/Market.rsc:frame"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}
