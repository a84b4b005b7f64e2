# Event notices, opened beside the toolbar when a game starts: new events slide into
# "notifyContent" (one slot per child, the most notices the ribbon holds). Each notice shows its
# icon and its message ("notifyText"); one with a place is a button (press it to look there) that
# holds its own icon and message, one without shows the slot's image and text. Events with a pop-up
# image also open the dialog of reference 0. The log itself is "Dialog/EventLog.rsc".
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 8 84 380 0 ] layout = "column 6"
      text = ""
      children = [
        { kind = "group" name = "ribbonNotify" layout = "column 0"
              text = ""
              children = [
                { kind = "ribbon" name = "notifyContent" layout = "column 2"
                text = ""
                children = [
                  { kind = "group" name = "notice0" rect = [ 0 0 0 36 ] layout = "row 4" padding = [ 2 2 2 2 ]
                  text = "" sprite = "White" color = 0xE0302A24
                  children = [
                    { kind = "image" name = "notifyImage" rect = [ 0 0 32 32 ]
                    text = "" sprite = "EventIcon0"
                    children = [ { kind = "border" name = "notifyBorder" thickness = 2 } ] }
                    { kind = "text" name = "notifyText" rect = [ 0 0 300 32 ] align = "left middle"
                    text = "{0}" controllers = [ ] }
                    { kind = "button" name = "notifyButton" rect = [ 0 0 336 32 ] layout = "free"
                    text = ""
                    tooltip = null
                    children = [
                      { kind = "border" name = "notifyBorder" thickness = 2 }
                      { kind = "image" name = "notifyIcon" rect = [ 2 2 28 28 ] text = "" sprite = "EventIcon0" }
                      { kind = "text" name = "notifyText" rect = [ 36 0 296 32 ] align = "left middle"
                      text = "{0}" controllers = [ ] }
                    ] }
                  ] }
                  { kind = "group" name = "notice1" rect = [ 0 0 0 36 ] layout = "row 4" padding = [ 2 2 2 2 ]
                  text = "" sprite = "White" color = 0xE0302A24
                  children = [
                    { kind = "image" name = "notifyImage" rect = [ 0 0 32 32 ]
                    text = "" sprite = "EventIcon0"
                    children = [ { kind = "border" name = "notifyBorder" thickness = 2 } ] }
                    { kind = "text" name = "notifyText" rect = [ 0 0 300 32 ] align = "left middle"
                    text = "{0}" controllers = [ ] }
                    { kind = "button" name = "notifyButton" rect = [ 0 0 336 32 ] layout = "free"
                    text = ""
                    tooltip = null
                    children = [
                      { kind = "border" name = "notifyBorder" thickness = 2 }
                      { kind = "image" name = "notifyIcon" rect = [ 2 2 28 28 ] text = "" sprite = "EventIcon0" }
                      { kind = "text" name = "notifyText" rect = [ 36 0 296 32 ] align = "left middle"
                      text = "{0}" controllers = [ ] }
                    ] }
                  ] }
                  { kind = "group" name = "notice2" rect = [ 0 0 0 36 ] layout = "row 4" padding = [ 2 2 2 2 ]
                  text = "" sprite = "White" color = 0xE0302A24
                  children = [
                    { kind = "image" name = "notifyImage" rect = [ 0 0 32 32 ]
                    text = "" sprite = "EventIcon0"
                    children = [ { kind = "border" name = "notifyBorder" thickness = 2 } ] }
                    { kind = "text" name = "notifyText" rect = [ 0 0 300 32 ] align = "left middle"
                    text = "{0}" controllers = [ ] }
                    { kind = "button" name = "notifyButton" rect = [ 0 0 336 32 ] layout = "free"
                    text = ""
                    tooltip = null
                    children = [
                      { kind = "border" name = "notifyBorder" thickness = 2 }
                      { kind = "image" name = "notifyIcon" rect = [ 2 2 28 28 ] text = "" sprite = "EventIcon0" }
                      { kind = "text" name = "notifyText" rect = [ 36 0 296 32 ] align = "left middle"
                      text = "{0}" controllers = [ ] }
                    ] }
                  ] }
                  { kind = "group" name = "notice3" rect = [ 0 0 0 36 ] layout = "row 4" padding = [ 2 2 2 2 ]
                  text = "" sprite = "White" color = 0xE0302A24
                  children = [
                    { kind = "image" name = "notifyImage" rect = [ 0 0 32 32 ]
                    text = "" sprite = "EventIcon0"
                    children = [ { kind = "border" name = "notifyBorder" thickness = 2 } ] }
                    { kind = "text" name = "notifyText" rect = [ 0 0 300 32 ] align = "left middle"
                    text = "{0}" controllers = [ ] }
                    { kind = "button" name = "notifyButton" rect = [ 0 0 336 32 ] layout = "free"
                    text = ""
                    tooltip = null
                    children = [
                      { kind = "border" name = "notifyBorder" thickness = 2 }
                      { kind = "image" name = "notifyIcon" rect = [ 2 2 28 28 ] text = "" sprite = "EventIcon0" }
                      { kind = "text" name = "notifyText" rect = [ 36 0 296 32 ] align = "left middle"
                      text = "{0}" controllers = [ ] }
                    ] }
                  ] }
                  { kind = "group" name = "notice4" rect = [ 0 0 0 36 ] layout = "row 4" padding = [ 2 2 2 2 ]
                  text = "" sprite = "White" color = 0xE0302A24
                  children = [
                    { kind = "image" name = "notifyImage" rect = [ 0 0 32 32 ]
                    text = "" sprite = "EventIcon0"
                    children = [ { kind = "border" name = "notifyBorder" thickness = 2 } ] }
                    { kind = "text" name = "notifyText" rect = [ 0 0 300 32 ] align = "left middle"
                    text = "{0}" controllers = [ ] }
                    { kind = "button" name = "notifyButton" rect = [ 0 0 336 32 ] layout = "free"
                    text = ""
                    tooltip = null
                    children = [
                      { kind = "border" name = "notifyBorder" thickness = 2 }
                      { kind = "image" name = "notifyIcon" rect = [ 2 2 28 28 ] text = "" sprite = "EventIcon0" }
                      { kind = "text" name = "notifyText" rect = [ 36 0 296 32 ] align = "left middle"
                      text = "{0}" controllers = [ ] }
                    ] }
                  ] }
                ] }
              ] }
      ] }
    references = [ ref "Dialog/EventPopup.rsc" ]
}
