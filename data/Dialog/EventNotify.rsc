# Event notices: new events slide into "notifyContent" (one slot per child); the log lists recent
# events in "display" (a button and a text per row); "notifybuttons" holds one switch per
# notification group 1 to 5.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 8 60 380 0 ] layout = "column 6"
      text = ""
      children = [
        { kind = "group" name = "ribbonNotify" layout = "column 0"
              text = ""
              children = [
                { kind = "ribbon" name = "notifyContent" layout = "column 2"
                text = ""
                children = [
                  { kind = "group" name = "notice0" rect = [ 0 0 0 36 ] layout = "row 4"
                  text = ""
                  children = [
                    { kind = "image" name = "notifyImage" rect = [ 0 0 32 32 ]
                    text = "" sprite = "EventIcon0" }
                    { kind = "button" name = "notifyButton" rect = [ 0 0 260 32 ]
                    text = ""
                    tooltip = null }
                  ] }
                  { kind = "group" name = "notice1" rect = [ 0 0 0 36 ] layout = "row 4"
                  text = ""
                  children = [
                    { kind = "image" name = "notifyImage" rect = [ 0 0 32 32 ]
                    text = "" sprite = "EventIcon0" }
                    { kind = "button" name = "notifyButton" rect = [ 0 0 260 32 ]
                    text = ""
                    tooltip = null }
                  ] }
                  { kind = "group" name = "notice2" rect = [ 0 0 0 36 ] layout = "row 4"
                  text = ""
                  children = [
                    { kind = "image" name = "notifyImage" rect = [ 0 0 32 32 ]
                    text = "" sprite = "EventIcon0" }
                    { kind = "button" name = "notifyButton" rect = [ 0 0 260 32 ]
                    text = ""
                    tooltip = null }
                  ] }
                  { kind = "group" name = "notice3" rect = [ 0 0 0 36 ] layout = "row 4"
                  text = ""
                  children = [
                    { kind = "image" name = "notifyImage" rect = [ 0 0 32 32 ]
                    text = "" sprite = "EventIcon0" }
                    { kind = "button" name = "notifyButton" rect = [ 0 0 260 32 ]
                    text = ""
                    tooltip = null }
                  ] }
                  { kind = "group" name = "notice4" rect = [ 0 0 0 36 ] layout = "row 4"
                  text = ""
                  children = [
                    { kind = "image" name = "notifyImage" rect = [ 0 0 32 32 ]
                    text = "" sprite = "EventIcon0" }
                    { kind = "button" name = "notifyButton" rect = [ 0 0 260 32 ]
                    text = ""
                    tooltip = null }
                  ] }
                ] }
              ] }
        { kind = "table" name = "display"
              text = ""
              columns = 2
              children = [
                { kind = "button" name = "rowButton0" rect = [ 0 0 24 20 ]
                  text = ""
                  tooltip = null }
                { kind = "text" name = "rowText0" rect = [ 0 0 360 20 ]
                  text = ""
                  controllers = [ ] }
                { kind = "button" name = "rowButton1" rect = [ 0 0 24 20 ]
                  text = ""
                  tooltip = null }
                { kind = "text" name = "rowText1" rect = [ 0 0 360 20 ]
                  text = ""
                  controllers = [ ] }
                { kind = "button" name = "rowButton2" rect = [ 0 0 24 20 ]
                  text = ""
                  tooltip = null }
                { kind = "text" name = "rowText2" rect = [ 0 0 360 20 ]
                  text = ""
                  controllers = [ ] }
                { kind = "button" name = "rowButton3" rect = [ 0 0 24 20 ]
                  text = ""
                  tooltip = null }
                { kind = "text" name = "rowText3" rect = [ 0 0 360 20 ]
                  text = ""
                  controllers = [ ] }
                { kind = "button" name = "rowButton4" rect = [ 0 0 24 20 ]
                  text = ""
                  tooltip = null }
                { kind = "text" name = "rowText4" rect = [ 0 0 360 20 ]
                  text = ""
                  controllers = [ ] }
                { kind = "button" name = "rowButton5" rect = [ 0 0 24 20 ]
                  text = ""
                  tooltip = null }
                { kind = "text" name = "rowText5" rect = [ 0 0 360 20 ]
                  text = ""
                  controllers = [ ] }
              ] }
        { kind = "group" name = "notifybuttons" layout = "row 4"
              text = ""
              children = [
                { kind = "check" name = "notify0" rect = [ 0 0 24 24 ]
                  text = ""
                  tooltip = null }
                { kind = "check" name = "notify1" rect = [ 0 0 24 24 ]
                  text = ""
                  tooltip = null }
                { kind = "check" name = "notify2" rect = [ 0 0 24 24 ]
                  text = ""
                  tooltip = null }
                { kind = "check" name = "notify3" rect = [ 0 0 24 24 ]
                  text = ""
                  tooltip = null }
                { kind = "check" name = "notify4" rect = [ 0 0 24 24 ]
                  text = ""
                  tooltip = null }
              ] }
      ] }
}
