# The event log window, opened from the toolbar's log button: the newest events at the bottom of
# "display" (a button that looks at the event's place and a text per row), paging with
# "buttonPrevious" (older), "buttonNext" (newer) and "buttonBottom" (newest), and one switch per
# kind of notice in "notifybuttons", in the log's order: deaths of old age, the other deaths,
# danger (illness, outbreaks, fires, storms), shortages and full stores, visitors (merchants and
# newcomers); births, coming of age, take-overs and awards always show.
# The rows lie in "listArea", which says so in "textEmpty" while nothing has happened yet.
# As wide as the largest interface scale leaves room for; a longer line breaks onto a second line
# of its row (its text has no set height) instead of running over the next.
Dialog {
    strings = ref "Dialog/StringTable.rsc:eventLog"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 636 0 ] align = "center" layout = "column 4"
      padding = [ 6 6 6 6 ]
      controllers = [ { type = "ToolUI" config = null } { type = "EventLogUI" config = null } ]
      children = [
        { kind = "group" name = "header" layout = "row 6"
              text = ""
              children = [
                { kind = "text" name = "textTitle" rect = [ 0 0 426 20 ] align = "left middle"
                  text = "@Title"
                  controllers = [ ] }
                { kind = "button" name = "buttonPrevious" rect = [ 0 0 60 20 ]
                  text = "@Older"
                  tooltip = null }
                { kind = "button" name = "buttonNext" rect = [ 0 0 60 20 ]
                  text = "@Newer"
                  tooltip = null }
                { kind = "button" name = "buttonBottom" rect = [ 0 0 60 20 ]
                  text = "@Newest"
                  tooltip = null }
              ] }
        { kind = "group" name = "listArea" layout = "column 2" padding = [ 4 4 4 4 ] text = "" sprite = "White" color = 0x40000000
          children = [
        { kind = "text" name = "textEmpty" rect = [ 0 0 616 18 ] align = "left middle" text = "@Nothing" color = 0xFFA0A0A0
              controllers = [ ] }
        { kind = "table" name = "display"
              text = ""
              columns = 2
              children = [
                { kind = "button" name = "rowButton0" rect = [ 0 0 20 18 ]
                  text = ">"
                  tooltip = null }
                { kind = "text" name = "rowText0" rect = [ 0 0 596 0 ] align = "left middle"
                  text = "{0}"
                  controllers = [ ] }
                { kind = "button" name = "rowButton1" rect = [ 0 0 20 18 ]
                  text = ">"
                  tooltip = null }
                { kind = "text" name = "rowText1" rect = [ 0 0 596 0 ] align = "left middle"
                  text = "{0}"
                  controllers = [ ] }
                { kind = "button" name = "rowButton2" rect = [ 0 0 20 18 ]
                  text = ">"
                  tooltip = null }
                { kind = "text" name = "rowText2" rect = [ 0 0 596 0 ] align = "left middle"
                  text = "{0}"
                  controllers = [ ] }
                { kind = "button" name = "rowButton3" rect = [ 0 0 20 18 ]
                  text = ">"
                  tooltip = null }
                { kind = "text" name = "rowText3" rect = [ 0 0 596 0 ] align = "left middle"
                  text = "{0}"
                  controllers = [ ] }
                { kind = "button" name = "rowButton4" rect = [ 0 0 20 18 ]
                  text = ">"
                  tooltip = null }
                { kind = "text" name = "rowText4" rect = [ 0 0 596 0 ] align = "left middle"
                  text = "{0}"
                  controllers = [ ] }
                { kind = "button" name = "rowButton5" rect = [ 0 0 20 18 ]
                  text = ">"
                  tooltip = null }
                { kind = "text" name = "rowText5" rect = [ 0 0 596 0 ] align = "left middle"
                  text = "{0}"
                  controllers = [ ] }
                { kind = "button" name = "rowButton6" rect = [ 0 0 20 18 ]
                  text = ">"
                  tooltip = null }
                { kind = "text" name = "rowText6" rect = [ 0 0 596 0 ] align = "left middle"
                  text = "{0}"
                  controllers = [ ] }
                { kind = "button" name = "rowButton7" rect = [ 0 0 20 18 ]
                  text = ">"
                  tooltip = null }
                { kind = "text" name = "rowText7" rect = [ 0 0 596 0 ] align = "left middle"
                  text = "{0}"
                  controllers = [ ] }
                { kind = "button" name = "rowButton8" rect = [ 0 0 20 18 ]
                  text = ">"
                  tooltip = null }
                { kind = "text" name = "rowText8" rect = [ 0 0 596 0 ] align = "left middle"
                  text = "{0}"
                  controllers = [ ] }
                { kind = "button" name = "rowButton9" rect = [ 0 0 20 18 ]
                  text = ">"
                  tooltip = null }
                { kind = "text" name = "rowText9" rect = [ 0 0 596 0 ] align = "left middle"
                  text = "{0}"
                  controllers = [ ] }
              ] }
          ] }
        { kind = "group" name = "notifybuttons" layout = "row 4"
              text = ""
              children = [
                { kind = "check" name = "notify0" rect = [ 0 0 120 20 ]
                  text = "@OldAge" checked = true
                  tooltip = null }
                { kind = "check" name = "notify1" rect = [ 0 0 120 20 ]
                  text = "@OtherDeaths" checked = true
                  tooltip = null }
                { kind = "check" name = "notify2" rect = [ 0 0 120 20 ]
                  text = "@Danger" checked = true
                  tooltip = null }
                { kind = "check" name = "notify3" rect = [ 0 0 120 20 ]
                  text = "@Shortages" checked = true
                  tooltip = null }
                { kind = "check" name = "notify4" rect = [ 0 0 120 20 ]
                  text = "@Visitors" checked = true
                  tooltip = null }
              ] }
        { kind = "button" name = "buttonClose" rect = [ 0 0 80 20 ] align = "right top"
              text = "@Close"
              hotkey = 8
              tooltip = null }
      ] }
}
