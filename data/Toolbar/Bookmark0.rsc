# Stores camera bookmark 1.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "Bookmark0Tip"
    spriteName = "Bookmark0"
    entryType = 5
    parent = ref "Toolbar/Bookmarks.rsc"
    bookmarkSlot = 0
    order = 0
}
