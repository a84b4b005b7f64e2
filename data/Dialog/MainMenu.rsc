# The main menu: the game's name over a column of buttons, centred.
Dialog {
    strings = null
    sheet = ref "Dialog/SpriteSheet.rsc"
    pausesGame = false
    root = { kind = "group" name = "root" id = -1 rect = [ 0 0 260 0 ] align = "center" layout = "column 10"
      padding = [ 20 20 20 20 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
      children = [
        { kind = "text" name = "textTitle" id = -1 rect = [ 0 0 0 0 ] align = "center top" layout = "free"
              padding = [ 0 0 0 0 ] text = "Steading" sprite = "" flags = 0 color = 0xFFFFFFFF
              table = null controllers = [ ] children = [ ] }
        { kind = "button" name = "buttonNewGame" id = -1 rect = [ 0 0 220 36 ] align = "center top" layout = "free"
              padding = [ 0 0 0 0 ] text = "New town" sprite = "" flags = 0 color = 0xFFFFFFFF
              hotkey = -1 controllers = [ ] children = [ ] }
        { kind = "button" name = "buttonLoad" id = -1 rect = [ 0 0 220 36 ] align = "center top" layout = "free"
              padding = [ 0 0 0 0 ] text = "Load" sprite = "" flags = 0 color = 0xFFFFFFFF
              hotkey = -1 controllers = [ ] children = [ ] }
        { kind = "button" name = "buttonScenario" id = -1 rect = [ 0 0 220 36 ] align = "center top" layout = "free"
              padding = [ 0 0 0 0 ] text = "Scenarios" sprite = "" flags = 0 color = 0xFFFFFFFF
              hotkey = -1 controllers = [ ] children = [ ] }
        { kind = "button" name = "buttonOptions" id = -1 rect = [ 0 0 220 36 ] align = "center top" layout = "free"
              padding = [ 0 0 0 0 ] text = "Options" sprite = "" flags = 0 color = 0xFFFFFFFF
              hotkey = -1 controllers = [ ] children = [ ] }
        { kind = "button" name = "buttonQuit" id = -1 rect = [ 0 0 220 36 ] align = "center top" layout = "free"
              padding = [ 0 0 0 0 ] text = "Quit" sprite = "" flags = 0 color = 0xFFFFFFFF
              hotkey = -1 controllers = [ ] children = [ ] }
      ] }
    templates = [ ]
    references = [ ]
}
