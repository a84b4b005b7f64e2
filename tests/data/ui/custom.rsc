# Element kinds a game registers: one named by its element class, one by its description class.
Dialog {
    strings = null
    sheet = null
    pausesGame = false
    root = {
        kind = "group" name = "root" id = -1 rect = [ 0 0 0 0 ] align = "left top" layout = "row 2"
        padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
        children = [
            { kind = "TestOutlineElement" name = "plain" id = 4 rect = [ 0 0 10 10 ] align = "left top"
              layout = "free" padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFF00FF00
              controllers = [ ] children = [ ] }
            { kind = "TestOutlineDescription" name = "thick" id = 5 rect = [ 0 0 10 10 ] align = "left top"
              layout = "free" padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFF00FF00
              controllers = [ ] children = [ ] thickness = 3 }
            { kind = "edit" name = "editName" id = 6 rect = [ 0 0 0 0 ] align = "left top"
              layout = "free" padding = [ 0 0 0 0 ] text = "Oak" sprite = "" flags = 0 color = 0xFFFFFFFF
              maxLength = 6 controllers = [ ] children = [ ] }
        ]
    }
    templates = [ ]
    references = [ ]
}

TestOutlineDescription frame {
    kind = "TestOutlineDescription" name = "frame" id = 7 rect = [ 0 0 20 20 ] align = "left top"
    layout = "free" padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
    controllers = [ ] children = [ ] thickness = 5
}
