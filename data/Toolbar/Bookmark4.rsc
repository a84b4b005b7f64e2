# Stores camera bookmark 5.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "Bookmark4Tip"
    spriteName = "Bookmark4"
    entryType = 5
    parent = ref "Toolbar/Bookmarks.rsc"
    bookmarkSlot = 4
    order = 4
}
