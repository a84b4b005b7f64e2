# While loading or saving: the waist of the glass is the point.
Cursor cursor { sheet = ref "Cursor/Cursors.rsc"  sprite = "Hourglass"  hotX = 7  hotY = 9 }
