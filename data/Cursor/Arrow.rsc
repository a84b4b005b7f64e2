# The ordinary pointer: its tip is the point.
Cursor cursor { sheet = ref "Cursor/Cursors.rsc"  sprite = "Arrow" }
