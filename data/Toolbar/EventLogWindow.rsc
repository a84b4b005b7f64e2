# Opens and closes the event log.
Toolbar {
    stringTable = ref "Dialog/ToolText.rsc"
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    toolTipKey = "EventLogTip"
    spriteName = "EventLog"
    entryType = 2
    description = ref "Game/Window/EventLog.rsc"
    order = 99
}
