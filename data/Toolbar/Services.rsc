# The sub-bar of services.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "ServicesTip"
    spriteName = "Services"
    order = 60
}
