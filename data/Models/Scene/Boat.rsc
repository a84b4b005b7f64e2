# The merchant's boat: a broad hull, a mast and a square sail that sways as it sails.
GraphicsMesh {
    nodes = [
        { name = "root" }
        { name = "mast" parent = "root" position = { z = 0.6 } }
    ]
    shapes = [
        { colour = 0xFF6A4A2C
          size = { x = 1.8 y = 4.6 z = 0.7 } }
        { kind = "prism" colour = 0xFF5A3E24
          position = { y = 2.3 } size = { x = 1.8 y = 0.9 z = 0.7 } }
        { kind = "cylinder" node = "mast" colour = 0xFF8A6A44
          position = { z = 0.6 } size = { x = 0.14 y = 0.14 z = 3.4 } segments = 6 }
        { node = "mast" colour = 0xFFE8DCC0
          position = { y = 0.1 z = 1.6 } size = { x = 2.0 y = 0.05 z = 1.8 } }
    ]
    materialSets = [ [ ref "Material/Standard.rsc:plain" ] ]
}

# 0 moored, 1 under sail, 2 coming alongside, 3 casting off.
AnimationGroup moves {
    animations = [
        { name = "moored" duration = 4.0 looping = true bob = 0.04 }
        { name = "sail" duration = 2.0 looping = true rootMotion = 3.0 bob = 0.06
          swings = [ { node = "mast" angle = 3 } ] }
        { name = "dock" duration = 2.0 looping = true rootMotion = 1.5 bob = 0.05 }
        { name = "castOff" duration = 2.0 looping = true rootMotion = 1.5 bob = 0.05
          swings = [ { node = "mast" angle = 2 } ] }
    ]
}
