# The root bar's pause button.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "PauseTip"
    spriteName = "Pause"
    entryType = 7
    order = 103
}
