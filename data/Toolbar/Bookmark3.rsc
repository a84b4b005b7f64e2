# Stores camera bookmark 4.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "Bookmark3Tip"
    spriteName = "Bookmark3"
    entryType = 5
    parent = ref "Toolbar/Bookmarks.rsc"
    bookmarkSlot = 3
    order = 3
}
