# Stores camera bookmark 3.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "Bookmark2Tip"
    spriteName = "Bookmark2"
    entryType = 5
    parent = ref "Toolbar/Bookmarks.rsc"
    bookmarkSlot = 2
    order = 2
}
