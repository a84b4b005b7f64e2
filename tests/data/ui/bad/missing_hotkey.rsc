# A broken dialog for the loader tests.
Dialog {
    strings = null
    sheet = null
    pausesGame = false
    root = {
        kind = "group" name = "root" id = -1 rect = [ 0 0 100 100 ] align = "left top" layout = "free"
        padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
        children = [
        { kind = "button" name = "b" id = 1 rect = [ 0 0 10 10 ] align = "left top" layout = "free"
          padding = [ 0 0 0 0 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF
          controllers = [ ] children = [ ] hotkey = 0 }
        ]
    }
    templates = [ ]
    references = [ ]
}
