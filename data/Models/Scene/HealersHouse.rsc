# A healer's house: the sick are taken in, and the poorly take their herbs here.
# The finished building, then its construction stages: the staked-out plot and the raised frame.
GraphicsMesh {
    shapes = [
        { colour = 0xFFD0C8B0
          size = { x = 3.8 y = 3.8 z = 2.2 } }
        { kind = "prism" colour = 0xFF5A7A4A
          position = { z = 2.2 } size = { x = 4.2 y = 4.2 z = 1.8 } }
        { colour = 0xFF6A4A32
          position = { y = -1.99 } size = { x = 0.7 y = 0.05 z = 1.2 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh plot {
    shapes = [
        { colour = 0xFF8A7A5A
          size = { x = 3.9 y = 3.9 z = 0.05 } }
        { colour = 0xFF7A5230
          position = { x = 1 } size = { x = 1.2 y = 0.5 z = 0.4 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

GraphicsMesh frame {
    shapes = [
        { colour = 0xFF8C8C84
          size = { x = 3.8 y = 3.8 z = 0.2 } }
        { colour = 0xFF9A7048
          position = { x = -1.7 y = -1.7 z = 0.2 } size = { x = 0.2 y = 0.2 z = 3.6 } }
        { colour = 0xFF9A7048
          position = { x = 1.7 y = -1.7 z = 0.2 } size = { x = 0.2 y = 0.2 z = 3.6 } }
        { colour = 0xFF9A7048
          position = { x = 1.7 y = 1.7 z = 0.2 } size = { x = 0.2 y = 0.2 z = 3.6 } }
        { colour = 0xFF9A7048
          position = { x = -1.7 y = 1.7 z = 0.2 } size = { x = 0.2 y = 0.2 z = 3.6 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] [ ref "Material/Standard.rsc:charred" ] ]
}

PickingMesh pick {
    meshes = [ { vertices = [ { x = -1.9 y = -1.9 z = 0 } { x = 1.9 y = -1.9 z = 0 } { x = 1.9 y = 1.9 z = 0 } { x = -1.9 y = 1.9 z = 0 } { x = -1.9 y = -1.9 z = 4 } { x = 1.9 y = -1.9 z = 4 } { x = 1.9 y = 1.9 z = 4 } { x = -1.9 y = 1.9 z = 4 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

PickingMesh plotPick {
    meshes = [ { vertices = [ { x = -1.9 y = -1.9 z = 0 } { x = 1.9 y = -1.9 z = 0 } { x = 1.9 y = 1.9 z = 0 } { x = -1.9 y = 1.9 z = 0 } { x = -1.9 y = -1.9 z = 0.4 } { x = 1.9 y = -1.9 z = 0.4 } { x = 1.9 y = 1.9 z = 0.4 } { x = -1.9 y = 1.9 z = 0.4 } ]
                 triangles = [ 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7 ] } ]
}

# Selection outlines of the finished building and of its two construction stages.
EdgeMesh outline {
    mesh = ref "Models/Scene/HealersHouse.rsc"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh plotOutline {
    mesh = ref "Models/Scene/HealersHouse.rsc:plot"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}

EdgeMesh frameOutline {
    mesh = ref "Models/Scene/HealersHouse.rsc:frame"
    materials = [ ref "Material/Select.rsc:fill" null ref "Material/Select.rsc:band" null ]
}
