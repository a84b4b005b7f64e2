# The sub-bar of workshops and materials.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "IndustryTip"
    spriteName = "Industry"
    order = 50
}
