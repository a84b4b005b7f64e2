# One of each element kind the game's windows use beyond the basic ones.
Dialog {
    strings = null
    sheet = null
    pausesGame = false
    root = {
        kind = "group" name = "root" id = -1 rect = [ 0 0 300 0 ] align = "left top" layout = "column 4"
        padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
        controllers = [ { type = "RecorderUI" config = null } ]
        children = [
            { kind = "radio" name = "toolBar" id = 1000 rect = [ 0 0 0 0 ] align = "left top" layout = "row 2"
              padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
              children = [
                  { kind = "check" name = "tool0" id = 0 rect = [ 0 0 20 20 ] align = "left top" layout = "free"
                    padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF checked = false
                    tooltip = ref "ui/kinds.rsc:tip" controllers = [ ] children = [ ] }
                  { kind = "check" name = "tool1" id = 1 rect = [ 0 0 20 20 ] align = "left top" layout = "free"
                    padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF checked = false
                    tooltip = null controllers = [ ] children = [ ] }
                  { kind = "check" name = "tool2" id = 2 rect = [ 0 0 20 20 ] align = "left top" layout = "free"
                    padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF checked = false
                    tooltip = null controllers = [ ] children = [ ] }
              ] }
            { kind = "spinner" name = "spinCount" id = 300 rect = [ 0 0 80 16 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF minimum = 0 maximum = 50
              step = 5 value = 10 tooltip = null controllers = [ ] children = [ ] }
            { kind = "numberEdit" name = "editSeed" id = 40 rect = [ 0 0 0 0 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF minimum = 0 maximum = 9999
              value = 42 controllers = [ ] children = [ ] }
            { kind = "number" name = "numberStock" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF value = 17
              controllers = [ ] children = [ ] }
            { kind = "slider" name = "sliderMusic" id = 1 rect = [ 0 0 108 16 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "Music {0}" sprite = "" flags = 0 color = 0xFFFFFFFF minimum = 0
              maximum = 100 value = 50 tooltip = null controllers = [ ] children = [ ] }
            { kind = "graph" name = "graphData" id = -1 rect = [ 0 0 200 100 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF divisions = 9 maximum = 10
              controllers = [ ] children = [ ] }
            { kind = "image" name = "imageNotice" id = -1 rect = [ 0 0 24 24 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
              children = [
                  { kind = "border" name = "" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free"
                    padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF thickness = 2
                    controllers = [ ] children = [ ] }
              ] }
            { kind = "group" name = "pageArea" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "row 0"
              padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
              children = [
                  { kind = "container" name = "pageView" id = -1 rect = [ 0 0 160 64 ] align = "left top"
                    layout = "column 0" padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
                    controllers = [ ]
                    children = [
                        { kind = "document" name = "page" id = 3701 rect = [ 0 0 160 0 ] align = "left top"
                          layout = "free" padding = [ 0 0 0 0 ] text = "[center][font=title]Farming[/font]\n[left]Fields give grain. See [link=mill]the mill[/link] and [link=bakery]bakeries[/link].\n[*]one\n[*]two\nline\nline\nline\nline\nline\nend"
                          sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ] children = [ ] }
                    ] }
                  { kind = "scroll" name = "scrollPage" id = -1 rect = [ 0 0 12 64 ] align = "left top" layout = "free"
                    padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF target = "pageView"
                    controllers = [ ] children = [ ] }
              ] }
            { kind = "edit" name = "editName" id = 50 rect = [ 0 0 0 0 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF maxLength = 8
              controllers = [ ] children = [ ] }
            { kind = "button" name = "buttonClose" id = 9 rect = [ 0 0 40 16 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "Close" sprite = "" flags = 0 color = 0xFFFFFFFF hotkey = 8 tooltip = null
              controllers = [ ] children = [ ] }
            { kind = "progress" name = "progressBuild" id = -1 rect = [ 0 0 100 8 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF maximum = 1.0
              controllers = [ ] children = [ ] }
        ]
    }
    templates = [ ]
    references = [ ]
}

# The tooltip window of the first tool.
Dialog tip {
    strings = null
    sheet = null
    pausesGame = false
    root = {
        kind = "text" name = "textToolTip" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free"
        padding = [ 2 2 2 2 ] text = "{0}" sprite = "" flags = 0 color = 0xFFFFFFFF table = null
        controllers = [ ] children = [ ] }
    templates = [ ]
    references = [ ]
}

# A window placed on screen by its padding, as pop-up bars and highlights are.
Dialog padded {
    strings = null
    sheet = null
    pausesGame = false
    root = {
        kind = "group" name = "root" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free"
        padding = [ 0 600 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
        children = [
            { kind = "button" name = "buttonPadded" id = 5 rect = [ 0 0 40 20 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "Here" sprite = "" flags = 0 color = 0xFFFFFFFF hotkey = -1 tooltip = null
              controllers = [ ] children = [ ] }
        ]
    }
    templates = [ ]
    references = [ ]
}
