# A small menu for the interface tests: a column of controls in the middle of the screen.
Dialog {
    strings = ref "ui/strings.rsc:menu"
    sheet = ref "ui/sheet.rsc"
    pausesGame = false
    root = {
        kind = "group" name = "root" id = -1 rect = [ 0 0 200 0 ] align = "center" layout = "column 4"
        padding = [ 8 8 8 8 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
        controllers = [ { type = "RecorderUI" config = null } ]
        children = [
            { kind = "text" name = "textTitle" id = -1 rect = [ 0 0 0 0 ] align = "center top" layout = "free"
              padding = [ 0 0 0 0 ] text = "@Title" sprite = "" flags = 0 color = 0xFFFFFFFF table = null
              controllers = [ ] children = [ ] }
            { kind = "button" name = "buttonNew" id = 0 rect = [ 0 0 0 20 ] align = "left top" layout = "free"
              padding = [ 4 2 4 2 ] text = "@New" sprite = "" flags = 0 color = 0xFFFFFFFF hotkey = -1 tooltip = null
              controllers = [ ] children = [ ] }
            { kind = "button" name = "buttonQuit" id = 6 rect = [ 0 0 184 20 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "@Quit" sprite = "" flags = 0 color = 0xFFFFFFFF hotkey = 8 tooltip = null
              controllers = [ ] children = [ ] }
            { kind = "check" name = "checkSound" id = 7 rect = [ 0 0 0 0 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "Sound" sprite = "" flags = 0 color = 0xFFFFFFFF checked = true tooltip = null
              controllers = [ ] children = [ ] }
            { kind = "combo" name = "comboSize" id = 9 rect = [ 0 0 0 0 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF items = [ "@Small" "@Large" ]
              controllers = [ ] children = [ ] }
            { kind = "image" name = "imageIcon" id = -1 rect = [ 0 0 0 0 ] align = "right top" layout = "free"
              padding = [ 0 0 0 0 ] text = "" sprite = "Icon" flags = 0 color = 0xFFFFFFFF
              controllers = [ ] children = [ ] }
            { kind = "tab" name = "tabOptions" id = 11 rect = [ 0 0 0 0 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF active = 0
              controllers = [ ]
              children = [
                  { kind = "button" name = "tabVideo" id = -1 rect = [ 0 0 60 16 ] align = "left top" layout = "free"
                    padding = [ 0 0 0 0 ] text = "Video" sprite = "" flags = 0 color = 0xFFFFFFFF hotkey = -1 tooltip = null
                    controllers = [ ] children = [ ] }
                  { kind = "group" name = "pageVideo" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free"
                    padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
                    children = [
                        { kind = "text" name = "textVideo" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free"
                          padding = [ 0 0 0 0 ] text = "Resolution" sprite = "" flags = 0 color = 0xFFFFFFFF table = null
                          controllers = [ ] children = [ ] }
                    ] }
                  { kind = "button" name = "tabAudio" id = -1 rect = [ 0 0 60 16 ] align = "left top" layout = "free"
                    padding = [ 0 0 0 0 ] text = "Audio" sprite = "" flags = 0 color = 0xFFFFFFFF hotkey = -1 tooltip = null
                    controllers = [ ] children = [ ] }
                  { kind = "group" name = "pageAudio" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free"
                    padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
                    children = [
                        { kind = "text" name = "textAudio" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free"
                          padding = [ 0 0 0 0 ] text = "Volume" sprite = "" flags = 0 color = 0xFFFFFFFF table = ref "ui/strings.rsc:tips"
                          controllers = [ ] children = [ ] }
                    ] }
              ] }
            { kind = "table" name = "tableSaves" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free 2"
              padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF columns = 3
              controllers = [ ] children = [ ] }
        ]
    }
    templates = [
        { kind = "group" name = "rowSave" id = -1 rect = [ 0 0 40 30 ] align = "left top" layout = "free"
          padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
          children = [
              { kind = "text" name = "labelSaveName" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free"
                padding = [ 0 0 0 0 ] text = "@Saved" sprite = "" flags = 0 color = 0xFFFFFFFF table = null
                controllers = [ ] children = [ ] }
          ] }
    ]
    references = [ ref "ui/strings.rsc:tips" ]
}

# A question asked modally.
Dialog confirm {
    strings = null
    sheet = null
    pausesGame = false
    root = {
        kind = "group" name = "root" id = -1 rect = [ 0 0 160 60 ] align = "center" layout = "row 8"
        padding = [ 8 8 8 8 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
        children = [
            { kind = "button" name = "buttonYes" id = 2 rect = [ 0 0 60 20 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "Yes" sprite = "" flags = 0 color = 0xFFFFFFFF hotkey = -1 tooltip = null
              controllers = [ ] children = [ ] }
            { kind = "button" name = "buttonNo" id = 3 rect = [ 0 0 60 20 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "No" sprite = "" flags = 0 color = 0xFFFFFFFF hotkey = 8 tooltip = null
              controllers = [ ] children = [ ] }
        ]
    }
    templates = [ ]
    references = [ ]
}

# A window that pauses the game and lets presses through on its border.
Dialog pause {
    strings = null
    sheet = null
    pausesGame = true
    root = {
        kind = "group" name = "root" id = -1 rect = [ 100 50 120 80 ] align = "left top" layout = "free"
        padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
        children = [
            { kind = "group" name = "borderTitle" id = 0 rect = [ 0 0 120 16 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0x10000 color = 0xFFFFFFFF controllers = [ ]
              children = [ ] }
        ]
    }
    templates = [ ]
    references = [ ]
}

# A list whose first row is the template of every row the code adds.
Dialog rows {
    strings = null
    sheet = null
    pausesGame = false
    root = {
        kind = "table" name = "tableRows" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free 1"
        padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF columns = 1
        controllers = [ ]
        children = [
            { kind = "group" name = "row" id = -1 rect = [ 0 0 80 12 ] align = "left top" layout = "row 2"
              padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
              children = [
                  { kind = "text" name = "textRowName" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free"
                    padding = [ 0 0 0 0 ] text = "Row {0}" sprite = "" flags = 0 color = 0xFFFFFFFF table = null
                    controllers = [ ] children = [ ] }
                  { kind = "button" name = "buttonRow" id = -1 rect = [ 0 0 20 12 ] align = "left top" layout = "free"
                    padding = [ 0 0 0 0 ] text = "Go" sprite = "" flags = 0 color = 0xFFFFFFFF hotkey = -1 tooltip = null
                    controllers = [ ] children = [ ] }
              ] }
        ]
    }
    templates = [ ]
    references = [ ]
}
