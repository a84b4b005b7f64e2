# The help window: the topics of "Game/Help/HelpTopics.rsc", a page each. The toolbar's help button
# opens and closes it.
ComponentDescription {
    descriptions = [ ref "Game/Window/Help.rsc:ui", ref "Game/Window/Help.rsc:toolbar" ]
}

UIDescription ui {
    dialog = ref "Dialog/Help.rsc"
    tabs = [ ]
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "Help"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "HelpTitle"
    nameKey = "HelpTitle"
    toolTipKey = "HelpTip"
}
