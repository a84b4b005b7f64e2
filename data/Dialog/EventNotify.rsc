# Event notices, opened beside the toolbar when a game starts: new events slide into
# "notifyContent" (one slot per child, the most notices the ribbon holds). A notice with a place
# shows its button (press it to look there), one without shows its image. Events with a pop-up
# image also open the dialog of reference 0. The log itself is "Dialog/EventLog.rsc".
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
      ] }
    references = [ ref "Dialog/EventPopup.rsc" ]
}
