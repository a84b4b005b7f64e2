# The sub-bar of roads and bridges.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "TransportTip"
    spriteName = "Transport"
    order = 70
}
