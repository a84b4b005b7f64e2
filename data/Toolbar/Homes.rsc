# The sub-bar of homes.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "HomesTip"
    spriteName = "Homes"
    order = 20
}
