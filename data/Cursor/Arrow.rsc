# The ordinary pointer.
Cursor cursor { sheet = ref "Dialog/SpriteSheet.rsc"  sprite = "Arrow"  hotX = 0  hotY = 0 }
