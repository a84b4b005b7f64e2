# The interface's shared sprites.
SpriteSheet {
    material = ref "Material/UI/UIMaterial.rsc"
    width = 256  height = 256
    sprites = [
        { name = "White" x = 0 y = 0 w = 8 h = 8 }
        { name = "SaveLoadEmpty" x = 8 y = 0 w = 96 h = 64 }
        { name = "Hourglass" x = 104 y = 0 w = 32 h = 32 }
        { name = "Arrow" x = 136 y = 0 w = 16 h = 24 }
        { name = "Hand" x = 152 y = 0 w = 20 h = 24 }
    ]
}
