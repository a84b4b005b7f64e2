# The event log: what happened in the town, newest first. The toolbar's log button opens and
# closes it.
ComponentDescription {
    descriptions = [ ref "Game/Window/EventLog.rsc:ui", ref "Game/Window/EventLog.rsc:toolbar" ]
}

UIDescription ui {
    dialog = ref "Dialog/EventLog.rsc"
    tabs = [ ]
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "EventLog"
    stringTable = ref "Dialog/ToolText.rsc"
    titleKey = "EventLogTitle"
    nameKey = "EventLogTitle"
    toolTipKey = "EventLogTip"
}
