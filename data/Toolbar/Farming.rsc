# The sub-bar of fields, orchards and pastures.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "FarmingTip"
    spriteName = "Farming"
    order = 45
}
