# The root bar's menu button.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "MenuTip"
    spriteName = "Menu"
    entryType = 3
    order = 110
}
