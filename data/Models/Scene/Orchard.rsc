# An orchard's marker: a post with a painted board by its corner.
GraphicsMesh {
    shapes = [
        { kind = "cylinder" colour = 0xFF6A4A30
          size = { x = 0.15 y = 0.15 z = 1.2 } segments = 6 }
        { colour = 0xFFC8B080
          position = { z = 1.0 } size = { x = 0.6 y = 0.08 z = 0.35 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
