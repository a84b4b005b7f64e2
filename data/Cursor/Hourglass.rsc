# While loading or saving.
Cursor cursor { sheet = ref "Dialog/SpriteSheet.rsc"  sprite = "Hourglass"  hotX = 16  hotY = 16 }
