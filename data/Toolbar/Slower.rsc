# The root bar's slower button.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "SlowerTip"
    spriteName = "Slower"
    entryType = 6
    hotKeyInput = 50
    autoHotKey = false
    order = 102
}
