# The sub-bar of clearing and removal.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "RemovalTip"
    spriteName = "Removal"
    order = 80
}
