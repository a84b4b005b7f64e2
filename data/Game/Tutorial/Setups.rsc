# What each step of the tutorial prepares. Cells are column and row on the map; -1 leaves a cell
# unset (the camera stays, nothing is forced). UI paths: window class (without its namespace: the pieces are separated by ":"), then a controller class
# and an element name.

TutorialSetupCamera lookAtHomes { columnA = 134  rowA = 102  columnB = 146  rowB = 110 }
# The corner cottage and the lodge beside it, with the open grass between them across the view:
# the road runs from side to side, where no roof can hide its cells.
TutorialSetupCamera lookAtRoad { columnA = 132  rowA = 110  columnB = 140  rowB = 114 }
TutorialSetupCamera lookAtPost { columnA = 112  rowA = 107  columnB = 116  rowB = 111 }
TutorialSetupGameSpeed normalSpeed { unpause = true }

# Open ground three cells east of the corner cottage, below the well: nothing taller than the
# well stands between it and the view, so the mark shows as soon as the camera lands, and the
# road of the lesson after runs over bare grass from the cottage's side to the lodge's.
TutorialSetupRestrictPlayer placeLodge {
    columnA = 138  rowA = 112  columnB = 140  rowB = 114
    toolTemplate = "Template/Building/ForestersLodge.rsc"
    inspectTemplate = "Template/Building/ForestersLodge.rsc"
}
TutorialSetupRestrictPlayer inspectLodge { inspectTemplate = "Template/Building/ForestersLodge.rsc" }
TutorialSetupRestrictPlayer layRoad { toolTemplate = "Template/Building/DirtRoad.rsc" }
TutorialSetupRestrictPlayer inspectPost { inspectTemplate = "Template/Building/TradingPost.rsc" }

# Every lock leaves the lesson window's title bar usable, so the player can move it.
# The tutorial's own buttons stay usable; the glow points at "Go on".
TutorialSetupDialog pointAtNext {
    allowed = [ "DialogInstance:TutorialUI:nextButton" "DialogInstance:TutorialUI:quitButton"
                "DialogInstance:TutorialUI:borderTitle" ]
    target = "DialogInstance:TutorialUI:nextButton"
    highlightDialog = ref "Dialog/TutorialHighlight.rsc"
    arrowAngle = 90
}
# Everything locked but the toolbar's speed buttons (their keys work with them) and the way out
# of the lessons: "Go on" hides, as only the faster speed ends the step. The glow and the arrow
# show the faster button.
TutorialSetupDialog lockToSpeed {
    allowed = [ "DialogInstance:TutorialUI:quitButton"  "DialogInstance:TutorialUI:borderTitle"
                "ToolbarDialog:Toolbar_Slower"  "ToolbarDialog:Toolbar_Faster" ]
    target = "ToolbarDialog:Toolbar_Faster"
    highlightDialog = ref "Dialog/TutorialHighlight.rsc"
    arrowAngle = 270
}
# An arrow over the first forester's lodge, whose own window stays usable; once the window is
# open, a frame round its builders' row with the More button that takes them on. (Both lock alike: the second
# lock would undo what the first left free.)
TutorialSetupDialog pointAtLodge {
    allowed = [ "DialogInstance:EntityUI:root:ForestersLodge"  "DialogInstance:TutorialUI:quitButton"
                "DialogInstance:TutorialUI:borderTitle" ]
    highlightDialog = ref "Dialog/TutorialHighlight.rsc"
    building = "Template/Building/ForestersLodge.rsc"
}
TutorialSetupDialog pointAtMore {
    allowed = [ "DialogInstance:EntityUI:root:ForestersLodge"  "DialogInstance:TutorialUI:quitButton"
                "DialogInstance:TutorialUI:borderTitle" ]
    target = "DialogInstance:EntityUI:panelBuilders:ForestersLodge"
    highlightDialog = ref "Dialog/TutorialHighlight.rsc"
    arrowAngle = 90
}
# An arrow over the lodge the road is to reach, and the cells beside it where a road counts; the
# road tool is the lesson's only tool. The lodge's window from the lesson before closes: the lock
# would leave it over the view.
TutorialSetupDialog markLodge {
    allowed = [ "DialogInstance:TutorialUI:quitButton"  "DialogInstance:TutorialUI:borderTitle" ]
    close = [ "DialogInstance:EntityUI" ]
    highlightDialog = ref "Dialog/TutorialHighlight.rsc"
    building = "Template/Building/ForestersLodge.rsc"
    markSides = true
}
# An arrow over the corner cottage, the road's other end (the fifth cottage the town lists: the
# one on its own below the row of four), and the cells beside it where a road counts, which its
# roof may hide. It locks as markLodge does: the second lock would undo
# what the first left free.
TutorialSetupDialog markCottage {
    allowed = [ "DialogInstance:TutorialUI:quitButton"  "DialogInstance:TutorialUI:borderTitle" ]
    highlightDialog = ref "Dialog/TutorialHighlight.rsc"
    building = "Template/Building/Cottage.rsc"
    buildingIndex = 4
    markSides = true
}
# An arrow over the trading post; its own window and its trade window stay usable.
TutorialSetupDialog pointAtPost {
    allowed = [ "DialogInstance:EntityUI:root:TradingPost"  "DialogInstance:TradeUI:root"
                "DialogInstance:TutorialUI:quitButton"  "DialogInstance:TutorialUI:borderTitle" ]
    highlightDialog = ref "Dialog/TutorialHighlight.rsc"
    building = "Template/Building/TradingPost.rsc"
}
# The farewell points at "Go on" as the welcome does, and first closes the trade lesson's windows
# so they do not hide its words.
TutorialSetupDialog farewell {
    allowed = [ "DialogInstance:TutorialUI:nextButton" "DialogInstance:TutorialUI:quitButton"
                "DialogInstance:TutorialUI:borderTitle" ]
    close = [ "DialogInstance:TradeUI"  "DialogInstance:EntityUI" ]
    target = "DialogInstance:TutorialUI:nextButton"
    highlightDialog = ref "Dialog/TutorialHighlight.rsc"
    arrowAngle = 90
}
