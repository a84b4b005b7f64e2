# Over something that can be clicked or selected: the fingertip is the point.
Cursor cursor { sheet = ref "Cursor/Cursors.rsc"  sprite = "Hand"  hotX = 5 }
