# The ordinary pointer.
Cursor cursor { sheet = ref "Dialog/SpriteSheet.rsc"  sprite = "Arrow" }
