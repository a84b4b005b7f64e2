# A wide dome around the camera: a cone over a short cylinder, pale blue.
GraphicsMesh {
    shapes = [
        { kind = "cylinder" colour = 0xFFB8D4F0
          position = { z = -50 } size = { x = 900 y = 900 z = 100 } segments = 24 }
        { kind = "cone" colour = 0xFF9CC4EC
          position = { z = 50 } size = { x = 900 y = 900 z = 200 } segments = 24 }
    ]
    materialSets = [ [ ref "Material/Sky.rsc:dome" ] ]
}
