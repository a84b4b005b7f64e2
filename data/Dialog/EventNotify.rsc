# Event notices: new events slide into "notifyContent" (one slot per child); the log lists recent
# events in "display" (a button and a text per row); "notifybuttons" holds one switch per
# notification group 1 to 5.
Dialog {
    strings = null
    sheet = ref "Dialog/SpriteSheet.rsc"
    pausesGame = false
    root = { kind = "group" name = "root" id = -1 rect = [ 8 60 380 0 ] align = "left top" layout = "column 6"
      padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
      children = [
        { kind = "group" name = "ribbonNotify" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "column 0"
              padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
              children = [
                { kind = "ribbon" name = "notifyContent" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "column 2"
                padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
                children = [
                  { kind = "group" name = "notice0" id = -1 rect = [ 0 0 0 36 ] align = "left top" layout = "row 4"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
                  children = [
                    { kind = "image" name = "notifyImage" id = -1 rect = [ 0 0 32 32 ] align = "left top" layout = "free"
                    padding = [ 0 0 0 0 ] text = "" sprite = "EventIcon0" flags = 0 color = 0xFFFFFFFF controllers = [ ] children = [ ] }
                    { kind = "button" name = "notifyButton" id = -1 rect = [ 0 0 260 32 ] align = "left top" layout = "free"
                    padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                    hotkey = -1 controllers = [ ] children = [ ] }
                  ] }
                  { kind = "group" name = "notice1" id = -1 rect = [ 0 0 0 36 ] align = "left top" layout = "row 4"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
                  children = [
                    { kind = "image" name = "notifyImage" id = -1 rect = [ 0 0 32 32 ] align = "left top" layout = "free"
                    padding = [ 0 0 0 0 ] text = "" sprite = "EventIcon0" flags = 0 color = 0xFFFFFFFF controllers = [ ] children = [ ] }
                    { kind = "button" name = "notifyButton" id = -1 rect = [ 0 0 260 32 ] align = "left top" layout = "free"
                    padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                    hotkey = -1 controllers = [ ] children = [ ] }
                  ] }
                  { kind = "group" name = "notice2" id = -1 rect = [ 0 0 0 36 ] align = "left top" layout = "row 4"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
                  children = [
                    { kind = "image" name = "notifyImage" id = -1 rect = [ 0 0 32 32 ] align = "left top" layout = "free"
                    padding = [ 0 0 0 0 ] text = "" sprite = "EventIcon0" flags = 0 color = 0xFFFFFFFF controllers = [ ] children = [ ] }
                    { kind = "button" name = "notifyButton" id = -1 rect = [ 0 0 260 32 ] align = "left top" layout = "free"
                    padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                    hotkey = -1 controllers = [ ] children = [ ] }
                  ] }
                  { kind = "group" name = "notice3" id = -1 rect = [ 0 0 0 36 ] align = "left top" layout = "row 4"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
                  children = [
                    { kind = "image" name = "notifyImage" id = -1 rect = [ 0 0 32 32 ] align = "left top" layout = "free"
                    padding = [ 0 0 0 0 ] text = "" sprite = "EventIcon0" flags = 0 color = 0xFFFFFFFF controllers = [ ] children = [ ] }
                    { kind = "button" name = "notifyButton" id = -1 rect = [ 0 0 260 32 ] align = "left top" layout = "free"
                    padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                    hotkey = -1 controllers = [ ] children = [ ] }
                  ] }
                  { kind = "group" name = "notice4" id = -1 rect = [ 0 0 0 36 ] align = "left top" layout = "row 4"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
                  children = [
                    { kind = "image" name = "notifyImage" id = -1 rect = [ 0 0 32 32 ] align = "left top" layout = "free"
                    padding = [ 0 0 0 0 ] text = "" sprite = "EventIcon0" flags = 0 color = 0xFFFFFFFF controllers = [ ] children = [ ] }
                    { kind = "button" name = "notifyButton" id = -1 rect = [ 0 0 260 32 ] align = "left top" layout = "free"
                    padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                    hotkey = -1 controllers = [ ] children = [ ] }
                  ] }
                ] }
              ] }
        { kind = "table" name = "display" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
              columns = 2 controllers = [ ]
              children = [
                { kind = "button" name = "rowButton0" id = -1 rect = [ 0 0 24 20 ] align = "left top" layout = "free"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                  hotkey = -1 controllers = [ ] children = [ ] }
                { kind = "text" name = "rowText0" id = -1 rect = [ 0 0 360 20 ] align = "left top" layout = "free"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                  table = null controllers = [ ] children = [ ] }
                { kind = "button" name = "rowButton1" id = -1 rect = [ 0 0 24 20 ] align = "left top" layout = "free"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                  hotkey = -1 controllers = [ ] children = [ ] }
                { kind = "text" name = "rowText1" id = -1 rect = [ 0 0 360 20 ] align = "left top" layout = "free"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                  table = null controllers = [ ] children = [ ] }
                { kind = "button" name = "rowButton2" id = -1 rect = [ 0 0 24 20 ] align = "left top" layout = "free"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                  hotkey = -1 controllers = [ ] children = [ ] }
                { kind = "text" name = "rowText2" id = -1 rect = [ 0 0 360 20 ] align = "left top" layout = "free"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                  table = null controllers = [ ] children = [ ] }
                { kind = "button" name = "rowButton3" id = -1 rect = [ 0 0 24 20 ] align = "left top" layout = "free"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                  hotkey = -1 controllers = [ ] children = [ ] }
                { kind = "text" name = "rowText3" id = -1 rect = [ 0 0 360 20 ] align = "left top" layout = "free"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                  table = null controllers = [ ] children = [ ] }
                { kind = "button" name = "rowButton4" id = -1 rect = [ 0 0 24 20 ] align = "left top" layout = "free"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                  hotkey = -1 controllers = [ ] children = [ ] }
                { kind = "text" name = "rowText4" id = -1 rect = [ 0 0 360 20 ] align = "left top" layout = "free"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                  table = null controllers = [ ] children = [ ] }
                { kind = "button" name = "rowButton5" id = -1 rect = [ 0 0 24 20 ] align = "left top" layout = "free"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                  hotkey = -1 controllers = [ ] children = [ ] }
                { kind = "text" name = "rowText5" id = -1 rect = [ 0 0 360 20 ] align = "left top" layout = "free"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                  table = null controllers = [ ] children = [ ] }
              ] }
        { kind = "group" name = "notifybuttons" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "row 4"
              padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
              children = [
                { kind = "check" name = "notify0" id = -1 rect = [ 0 0 24 24 ] align = "left top" layout = "free"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                  checked = false controllers = [ ] children = [ ] }
                { kind = "check" name = "notify1" id = -1 rect = [ 0 0 24 24 ] align = "left top" layout = "free"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                  checked = false controllers = [ ] children = [ ] }
                { kind = "check" name = "notify2" id = -1 rect = [ 0 0 24 24 ] align = "left top" layout = "free"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                  checked = false controllers = [ ] children = [ ] }
                { kind = "check" name = "notify3" id = -1 rect = [ 0 0 24 24 ] align = "left top" layout = "free"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                  checked = false controllers = [ ] children = [ ] }
                { kind = "check" name = "notify4" id = -1 rect = [ 0 0 24 24 ] align = "left top" layout = "free"
                  padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                  checked = false controllers = [ ] children = [ ] }
              ] }
      ] }
    templates = [ ]
    references = [ ]
}
