# Stores camera bookmark 2.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "Bookmark1Tip"
    spriteName = "Bookmark1"
    entryType = 5
    parent = ref "Toolbar/Bookmarks.rsc"
    bookmarkSlot = 1
    order = 1
}
