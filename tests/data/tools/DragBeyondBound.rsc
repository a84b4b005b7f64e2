# A field one cell wider than any dragged area may be.
ComponentDescription {
    descriptions = [ ref "tools/DragBeyondBound.rsc:create" ]
}

CreateDragDescription create {
    terrainClassMask = 0x4
    maxWidth = 65
    maxHeight = 16
    minWidth = 4
    minHeight = 4
}
