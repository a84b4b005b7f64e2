# What each step of the tutorial prepares. Cells are column and row on the map; -1 leaves a cell
# unset (the camera stays, nothing is forced). UI paths: window class (without its namespace: the pieces are separated by ":"), then a controller class
# and an element name.

TutorialSetupCamera lookAtHomes { columnA = 134  rowA = 102  columnB = 146  rowB = 110 }
TutorialSetupCamera lookAtPost { columnA = 112  rowA = 107  columnB = 116  rowB = 111 }
TutorialSetupGameSpeed normalSpeed { unpause = true }

TutorialSetupRestrictPlayer placeLodge {
    columnA = 128  rowA = 118  columnB = 130  rowB = 120
    toolTemplate = "Template/Building/ForestersLodge.rsc"
    inspectTemplate = "Template/Building/ForestersLodge.rsc"
}
TutorialSetupRestrictPlayer inspectLodge { inspectTemplate = "Template/Building/ForestersLodge.rsc" }
TutorialSetupRestrictPlayer layRoad { toolTemplate = "Template/Building/DirtRoad.rsc" }
TutorialSetupRestrictPlayer inspectPost { inspectTemplate = "Template/Building/TradingPost.rsc" }

# The tutorial's own buttons stay usable; the glow points at "Go on".
TutorialSetupDialog pointAtNext {
    allowed = [ "DialogInstance:TutorialUI:nextButton" "DialogInstance:TutorialUI:quitButton" ]
    target = "DialogInstance:TutorialUI:nextButton"
    highlightDialog = ref "Dialog/TutorialHighlight.rsc"
    arrowAngle = 90
}
# Everything locked but the tutorial's window and the toolbar's speed buttons (their keys work
# with them); a pointer left over is closed.
TutorialSetupDialog lockToSpeed {
    allowed = [ "DialogInstance:TutorialUI:root"  "ToolbarDialog:Toolbar_Slower"  "ToolbarDialog:Toolbar_Faster" ]
    close = [ "TutorialHighlightDialog" ]
}
# An arrow over the first forester's lodge, whose own window stays usable.
TutorialSetupDialog pointAtLodge {
    allowed = [ "DialogInstance:EntityUI:root:ForestersLodge" ]
    highlightDialog = ref "Dialog/TutorialHighlight.rsc"
    building = "Template/Building/ForestersLodge.rsc"
}
