# The town hall window: the town's figures, its trades, stock, goods, farming and graphs. The
# toolbar's town button opens and closes it.
ComponentDescription {
    descriptions = [ ref "Game/Window/TownHall.rsc:ui", ref "Game/Window/TownHall.rsc:toolbar" ]
}

UIDescription ui {
    dialog = ref "Dialog/TownHall.rsc"
    tabs = [ ]
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Town"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "TownWindowTitle"
    nameKey = "TownWindowTitle"
    toolTipKey = "TownWindowTip"
}
