GraphicsMesh {
    nodes = [ ]
    shapes = [
        { kind = "box" node = "" material = 1 colour = 0xFFFFFFFF
          position = { x = 0 y = 0 z = 0 } size = { x = 1 y = 1 z = 1 } yaw = 0 segments = 0 }
    ]
    materialSets = [ [ ref "graphics/Materials.rsc:cloth" ] ]
}
