# The toolbar at the bottom of the screen, and each pop-up bar above it. Its buttons are made in
# code from the templates: 0 the speed label (child 1 shows the speed), 1 a button that opens a
# sub-bar, 2 a tool button, 3 any other button. The code fills "toolbarContent" (one row, however
# many buttons the level has) and gives "toolBar" its id. Resting the pointer on a button shows its
# tooltip and the key that presses it.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "radio" name = "toolBar" align = "center bottom" layout = "row 4"
      padding = [ 4 4 4 4 ]
      children = [
        { kind = "table" name = "toolbarContent" layout = "row 2"
              text = ""
              columns = 20 }
      ] }
    templates = [
        { kind = "label" name = "speedLabel" rect = [ 0 0 48 40 ]
            text = ""
            tooltip = ref "Dialog/ToolTipHotKey.rsc"
            children = [
              { kind = "image" name = "icon" rect = [ 0 0 24 24 ] align = "center top"
                text = "" sprite = "Speed" }
              { kind = "text" name = "speedText" align = "center bottom"
                text = "{0}"
                controllers = [ ] }
            ] }
        { kind = "button" name = "subBarButton" rect = [ 0 0 40 40 ]
            text = ""
            tooltip = ref "Dialog/ToolTipHotKey.rsc"
            children = [
              { kind = "image" name = "icon" rect = [ 4 4 32 32 ]
                text = "" }
            ] }
        { kind = "check" name = "toolButton" rect = [ 0 0 40 40 ]
            text = ""
            tooltip = ref "Dialog/ToolTipHotKey.rsc"
            children = [
              { kind = "image" name = "icon" rect = [ 4 4 32 32 ]
                text = "" }
            ] }
        { kind = "button" name = "button" rect = [ 0 0 40 40 ]
            text = ""
            tooltip = ref "Dialog/ToolTipHotKey.rsc"
            children = [
              { kind = "image" name = "icon" rect = [ 4 4 32 32 ]
                text = "" }
            ] }
    ]
}
