# Opens and closes the town hall window.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "TownWindowTip"
    spriteName = "Town"
    entryType = 2
    description = ref "Game/Window/TownHall.rsc"
    order = 98
}
