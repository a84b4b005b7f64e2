# The sub-bar of storage and trade.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "StorageTip"
    spriteName = "Storage"
    order = 30
}
