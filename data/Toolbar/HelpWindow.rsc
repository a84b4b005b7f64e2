# Opens and closes the help window.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "HelpTip"
    spriteName = "Help"
    entryType = 2
    description = ref "Game/Window/Help.rsc"
    order = 100
}
