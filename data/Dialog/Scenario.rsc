# The scenarios: one row each, with its picture, title and description.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 560 0 ] align = "center" layout = "column 8"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textHeading" align = "center top"
              text = "Scenarios"
              controllers = [ ] }
        { kind = "group" name = "listView" layout = "row 0"
              children = [
            { kind = "container" name = "listArea" rect = [ 0 0 516 360 ] layout = "column 0"
                  children = [
                    { kind = "table" name = "tableScenario" layout = "free 4" columns = 1 }
                  ] }
            { kind = "scroll" name = "scrollList" rect = [ 0 0 12 360 ] target = "listArea" }
              ] }
        { kind = "group" align = "right top" layout = "row 8"
              children = [
            { kind = "button" name = "buttonOk" rect = [ 0 0 110 30 ]
                  text = "Start"
                  tooltip = null }
            { kind = "button" name = "buttonCancel" rect = [ 0 0 110 30 ]
                  text = "Cancel" hotkey = 8
                  tooltip = null }
              ] }
      ] }
    templates = [
        { kind = "group" name = "rowScenario" rect = [ 0 0 512 0 ] layout = "row 8" padding = [ 4 4 4 4 ]
          children = [
            { kind = "image" name = "imageIcon" rect = [ 0 0 64 64 ]
                  text = "" sprite = ""
                  children = [
                    { kind = "border" name = "selectSave" color = 0xFFFFD040 thickness = 3 }
                  ] }
            { kind = "group" layout = "column 2"
                  children = [
                    { kind = "text" name = "textTitle" align = "left top"
                          text = ""
                          controllers = [ ] }
                    { kind = "text" name = "textDescription" rect = [ 0 0 430 0 ] align = "left top"
                          text = ""
                          controllers = [ ] }
                  ] }
          ] }
    ]
}

# A scenario that could not be started (its shipped save is missing or unreadable): {0} says why.
Dialog startFailed {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 388 0 ] align = "center top"
              text = "The scenario could not be started: {0}"
              controllers = [ ] }
        { kind = "button" name = "buttonOk" rect = [ 0 0 110 30 ] align = "center top"
              text = "OK" hotkey = 8
              tooltip = null }
      ] }
}
