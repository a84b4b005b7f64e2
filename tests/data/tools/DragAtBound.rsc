# A field as wide and high as any dragged area may be.
ComponentDescription {
    descriptions = [ ref "tools/DragAtBound.rsc:create" ]
}

CreateDragDescription create {
    terrainClassMask = 0x4
    maxWidth = 64
    maxHeight = 64
    minWidth = 4
    minHeight = 4
}
