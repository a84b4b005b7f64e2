# The sub-bar of camera bookmarks.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "BookmarksTip"
    spriteName = "Bookmarks"
    order = 90
}
