# The query tool.
Cursor cursor { sheet = ref "Dialog/SpriteSheet.rsc"  sprite = "Query"  hotX = 0  hotY = 0 }
