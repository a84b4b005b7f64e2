# While dragging the view: the crossing of the arrows is the point.
Cursor cursor { sheet = ref "Cursor/Cursors.rsc"  sprite = "Move"  hotX = 10  hotY = 10 }
