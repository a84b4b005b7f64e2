# What each step of the tutorial prepares. Cells are column and row on the map; -1 leaves a cell
# unset (the camera stays, nothing is forced). UI paths: window class (without its namespace: the pieces are separated by ":"), then a controller class
# and an element name.

TutorialSetupCamera lookAtHomes { columnA = 90  rowA = 90  columnB = 100  rowB = 100 }
TutorialSetupGameSpeed normalSpeed { unpause = true }

TutorialSetupRestrictPlayer placeWoodcutter {
    columnA = 104  rowA = 92  columnB = 106  rowB = 94
    toolTemplate = "Template/Building/Woodcutter.rsc"
    inspectTemplate = "Template/Building/Woodcutter.rsc"
}
TutorialSetupRestrictPlayer inspectWoodcutter { inspectTemplate = "Template/Building/Woodcutter.rsc" }
TutorialSetupRestrictPlayer layRoad { toolTemplate = "Template/Building/DirtRoad.rsc" }
TutorialSetupRestrictPlayer inspectPost { inspectTemplate = "Template/Building/TradingPost.rsc" }

# The tutorial's own buttons stay usable; the glow points at "Go on".
TutorialSetupDialog pointAtNext {
    allowed = [ "DialogInstance:TutorialUI:nextButton" "DialogInstance:TutorialUI:quitButton" ]
    target = "DialogInstance:TutorialUI:nextButton"
    highlightDialog = ref "Dialog/TutorialHighlight.rsc"
    arrowAngle = 90
}
# Everything locked but the tutorial's window (keys still work); a pointer left over is closed.
TutorialSetupDialog lockToTutorial {
    allowed = [ "DialogInstance:TutorialUI:root" ]
    close = [ "TutorialHighlightDialog" ]
}
# An arrow over the first woodcutter's yard, whose own window stays usable.
TutorialSetupDialog pointAtYard {
    allowed = [ "DialogInstance:DialogController:root:Woodcutter" ]
    highlightDialog = ref "Dialog/TutorialHighlight.rsc"
    building = "Template/Building/Woodcutter.rsc"
}
