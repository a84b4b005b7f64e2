# While dragging the view.
Cursor cursor { sheet = ref "Dialog/SpriteSheet.rsc"  sprite = "Move"  hotX = 12  hotY = 12 }
