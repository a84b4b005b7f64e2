# The splash screen: the studio's mark and the game's name, centred.
Dialog {
    strings = null
    sheet = ref "Dialog/SpriteSheet.rsc"
    pausesGame = false
    root = { kind = "group" name = "root" id = -1 rect = [ 0 0 520 0 ] align = "center" layout = "column 12"
      padding = [ 16 16 16 16 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
      children = [
        { kind = "image" name = "logo" id = -1 rect = [ 0 0 256 64 ] align = "center top" layout = "free"
              padding = [ 0 0 0 0 ] text = "" sprite = "Logo" flags = 0 color = 0xFFFFFFFF controllers = [ ] children = [ ] }
        { kind = "text" name = "textStudio" id = -1 rect = [ 0 0 0 0 ] align = "center top" layout = "free"
              padding = [ 0 0 0 0 ] text = "Tarnwick presents" sprite = "" flags = 0 color = 0xFFFFFFFF
              table = null controllers = [ ] children = [ ] }
        { kind = "text" name = "textTitle" id = -1 rect = [ 0 0 0 0 ] align = "center top" layout = "free"
              padding = [ 0 0 0 0 ] text = "Steading" sprite = "" flags = 0 color = 0xFFFFFFFF
              table = null controllers = [ ] children = [ ] }
      ] }
    templates = [ ]
    references = [ ]
}
