# The query tool: an arrow with a question mark, its tip the point.
Cursor cursor { sheet = ref "Cursor/Cursors.rsc"  sprite = "Query" }
