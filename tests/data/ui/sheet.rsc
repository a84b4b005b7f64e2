SpriteSheet {
    material = null
    width = 64  height = 32
    sprites = [
        { name = "White" x = 0 y = 0 w = 4 h = 4 }
        { name = "Icon" x = 16 y = 0 w = 16 h = 16 }
        { name = "Arrow" x = 32 y = 0 w = 12 h = 20 }
    ]
}

Cursor arrow {
    sheet = ref "ui/sheet.rsc"
    sprite = "Arrow"
    hotX = 1  hotY = 2
}
