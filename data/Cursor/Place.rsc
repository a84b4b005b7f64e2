# Placing a building or drawing a road.
Cursor cursor { sheet = ref "Dialog/SpriteSheet.rsc"  sprite = "Place"  hotX = 12  hotY = 12 }
