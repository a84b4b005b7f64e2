# The pointer pictures: one row of 32 x 32 cells in "Cursor/Cursors.png", each pointer at its
# cell's top left corner (tools/cursors/make_cursors.py draws them).
SpriteSheet {
    material = ref "Cursor/Cursors.rsc:material"
    width = 192  height = 32
    sprites = [
        { name = "Arrow" w = 12 h = 20 }
        { name = "Hand" x = 32 w = 18 h = 19 }
        { name = "Hourglass" x = 64 w = 14 h = 18 }
        { name = "Move" x = 96 w = 21 h = 21 }
        { name = "Query" x = 128 w = 19 h = 20 }
        { name = "Place" x = 160 w = 17 h = 17 }
    ]
}
MaterialInstance material {
    material = ref "Material/UI/UIMaterial.rsc"
    textures = [ { name = "diffuse" path = "Cursor/Cursors.png" } ]
}
