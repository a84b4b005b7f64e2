# A sprite past the sheet's edge.
SpriteSheet {
    material = null
    width = 32  height = 32
    sprites = [
        { name = "Wide" x = 16 y = 0 w = 32 h = 8 }
    ]
}
