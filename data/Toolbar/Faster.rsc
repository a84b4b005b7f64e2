# The root bar's faster button.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "FasterTip"
    spriteName = "Faster"
    entryType = 9
    hotKeyInput = 51
    autoHotKey = false
    order = 105
}
