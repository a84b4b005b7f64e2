# The query tool.
Cursor cursor { sheet = ref "Dialog/SpriteSheet.rsc"  sprite = "Query" }
