# The toolbar at the bottom of the screen. Its buttons are made in code from the templates:
# 0 the speed label (child 1 shows the speed), 1 a button that opens a sub-bar, 2 a tool button,
# 3 any other button. The code fills "toolbarContent" and gives "toolBar" its id.
Dialog {
    strings = null
    sheet = ref "Dialog/SpriteSheet.rsc"
    pausesGame = false
    root = { kind = "group" name = "toolBar" id = -1 rect = [ 0 0 0 48 ] align = "center bottom" layout = "row 4"
      padding = [ 4 4 4 4 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
      children = [
        { kind = "table" name = "toolbarContent" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
              columns = 12 controllers = [ ] children = [ ] }
      ] }
    templates = [
        { kind = "label" name = "speedLabel" id = -1 rect = [ 0 0 48 40 ] align = "left top" layout = "free"
            padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
            table = null controllers = [ ]
            children = [
              { kind = "image" name = "icon" id = -1 rect = [ 0 0 32 32 ] align = "left top" layout = "free"
                padding = [ 0 0 0 0 ] text = "" sprite = "Speed" flags = 0 color = 0xFFFFFFFF controllers = [ ] children = [ ] }
              { kind = "text" name = "speedText" id = -1 rect = [ 0 0 0 0 ] align = "center bottom" layout = "free"
                padding = [ 0 0 0 0 ] text = "{0}" sprite = "" flags = 0 color = 0xFFFFFFFF
                table = null controllers = [ ] children = [ ] }
            ] }
        { kind = "button" name = "subBarButton" id = -1 rect = [ 0 0 40 40 ] align = "left top" layout = "free"
            padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
            hotkey = -1 controllers = [ ]
            children = [
              { kind = "image" name = "icon" id = -1 rect = [ 4 4 32 32 ] align = "left top" layout = "free"
                padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ] children = [ ] }
            ] }
        { kind = "check" name = "toolButton" id = -1 rect = [ 0 0 40 40 ] align = "left top" layout = "free"
            padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
            checked = false controllers = [ ]
            children = [
              { kind = "image" name = "icon" id = -1 rect = [ 4 4 32 32 ] align = "left top" layout = "free"
                padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ] children = [ ] }
            ] }
        { kind = "button" name = "button" id = -1 rect = [ 0 0 40 40 ] align = "left top" layout = "free"
            padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
            hotkey = -1 controllers = [ ]
            children = [
              { kind = "image" name = "icon" id = -1 rect = [ 4 4 32 32 ] align = "left top" layout = "free"
                padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ] children = [ ] }
            ] }
    ]
    references = [ ]
}
