# A dialog for the window tests: a label, a button and an edit field, flagged plain (no panel)
# so that what they draw shows on the cleared frame alone.
Dialog {
    strings = null
    sheet = null
    pausesGame = false
    root = {
        kind = "group" name = "root" id = -1 rect = [ 40 40 200 120 ] align = "left top" layout = "column 4"
        padding = [ 8 8 8 8 ] text = "" sprite = "" flags = 0x20000000 color = 0xFFFFFFFF controllers = [ ]
        children = [
            { kind = "text" name = "labelName" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "Millbrook" sprite = "" flags = 0 color = 0xFFFFFFFF table = null
              controllers = [ ] children = [ ] }
            { kind = "button" name = "buttonGo" id = 3 rect = [ 0 0 120 24 ] align = "left top" layout = "free"
              padding = [ 4 2 4 2 ] text = "Go" sprite = "" flags = 0 color = 0xFFFFFFFF hotkey = -1 tooltip = null
              controllers = [ ] children = [ ] }
            { kind = "edit" name = "editName" id = 4 rect = [ 0 0 0 0 ] align = "left top"
              layout = "free" padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
              maxLength = 12 controllers = [ ] children = [ ] }
        ]
    }
    templates = [ ]
    references = [ ]
}
