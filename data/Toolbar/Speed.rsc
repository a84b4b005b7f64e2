# The root bar's game speed button.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "SpeedTip"
    spriteName = "Speed"
    entryType = 10
    order = 101
}
