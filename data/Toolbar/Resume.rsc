# The root bar's resume button.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "ResumeTip"
    spriteName = "Resume"
    entryType = 8
    order = 104
}
