# The tutorial pointer's pictures in "Dialog/TutorialPointer.png" (tools/icons/make_tutorial_pointer.py
# draws it): an arrow pointing down and to the right, which the highlight turns toward what it
# shows, and a white block for the glow.
SpriteSheet {
    material = ref "Dialog/TutorialPointer.rsc:material"
    width = 64  height = 32
    sprites = [
        { name = "Arrow" w = 32 h = 32 }
        { name = "White" x = 44 y = 12 w = 8 h = 8 }
    ]
}
MaterialInstance material {
    material = ref "Material/UI/UIMaterial.rsc"
    textures = [ { name = "diffuse" path = "Dialog/TutorialPointer.png" } ]
}
