# Placing a building or drawing a road: the green centre of the cross is the point.
Cursor cursor { sheet = ref "Cursor/Cursors.rsc"  sprite = "Place"  hotX = 8  hotY = 8 }
