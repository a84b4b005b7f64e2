# A patch of mushrooms: pale stems under brown caps.
GraphicsMesh {
    shapes = [
        { kind = "cylinder" colour = 0xFFE8E0C8
          position = { x = 0.15 } size = { x = 0.08 y = 0.08 z = 0.2 } segments = 5 }
        { kind = "cone" colour = 0xFF8A5A30
          position = { x = 0.15 z = 0.18 } size = { x = 0.3 y = 0.3 z = 0.12 } segments = 6 }
        { kind = "cylinder" colour = 0xFFE8E0C8
          position = { x = -0.2 y = 0.15 } size = { x = 0.06 y = 0.06 z = 0.15 } segments = 5 }
        { kind = "cone" colour = 0xFF9A6838
          position = { x = -0.2 y = 0.15 z = 0.13 } size = { x = 0.22 y = 0.22 z = 0.1 } segments = 6 }
        { kind = "cylinder" colour = 0xFFE8E0C8
          position = { y = -0.2 } size = { x = 0.07 y = 0.07 z = 0.17 } segments = 5 }
        { kind = "cone" colour = 0xFF7C5028
          position = { y = -0.2 z = 0.15 } size = { x = 0.26 y = 0.26 z = 0.1 } segments = 6 }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}
