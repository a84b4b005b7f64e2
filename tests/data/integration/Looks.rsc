# Meshes, picking shapes, the walk and a sound for the tests that run the modules together.
Material {
    shader = "standard" blend = 0 flagBit = 0 twoSided = false
}
MaterialInstance plain {
    material = ref "integration/Looks.rsc" colour = 0xFFFFFFFF textures = [ ]
}

# A workshop three cells wide and two deep, centred on its origin.
GraphicsMesh workshop {
    nodes = [ { name = "root" parent = "" position = { x = 0 y = 0 z = 0 } yaw = 0 } ]
    shapes = [
        { kind = "box" node = "root" material = 0 colour = 0xFF806040
          position = { x = 0 y = 0 z = 0 } size = { x = 3 y = 2 z = 2 } yaw = 0 segments = 0 }
    ]
    materialSets = [ [ ref "integration/Looks.rsc:plain" ] ]
}

# Its roof, for clicks, and its raised floor, for walking on.
PickingMesh roof {
    meshes = [ { vertices = [ { x = -1.5 y = -1 z = 2 } { x = 1.5 y = -1 z = 2 } { x = 1.5 y = 1 z = 2 } { x = -1.5 y = 1 z = 2 } ]
                 triangles = [ 0, 1, 2, 0, 2, 3 ] } ]
}
PickingMesh deck {
    meshes = [ { vertices = [ { x = -1.5 y = -1 z = 0.5 } { x = 1.5 y = -1 z = 0.5 } { x = 1.5 y = 1 z = 0.5 } { x = -1.5 y = 1 z = 0.5 } ]
                 triangles = [ 0, 1, 2, 0, 2, 3 ] } ]
}

GraphicsMesh walker {
    nodes = [ { name = "root" parent = "" position = { x = 0 y = 0 z = 0 } yaw = 0 } ]
    shapes = [
        { kind = "box" node = "root" material = 0 colour = 0xFF4A3A28
          position = { x = 0 y = 0 z = 0 } size = { x = 0.4 y = 0.3 z = 1.6 } yaw = 0 segments = 0 }
    ]
    materialSets = [ [ ref "integration/Looks.rsc:plain" ] ]
}

# 0 stand, 1 walk (one unit a cycle).
AnimationGroup moves {
    animations = [
        { name = "stand" duration = 1.0 looping = true rootMotion = 0 bob = 0 swings = [ ] events = [ ] }
        { name = "walk" duration = 1.0 looping = true rootMotion = 1.0 bob = 0 swings = [ ] events = [ ] }
    ]
}

SoundEffect hammer {
    waveform = "noise"
    frequency = 200.0
    endFrequency = 0.0
    duration = 1.5
    volume = 0.7
    attack = 0.05
    release = 0.1
    looping = true
    pitchVariation = 0.0
}
