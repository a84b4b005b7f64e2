# The autosave indicator in the top right corner, shown while a save is written.
Dialog {
    strings = null
    sheet = ref "Dialog/SpriteSheet.rsc"
    pausesGame = false
    root = { kind = "group" name = "root" id = -1 rect = [ -8 8 160 40 ] align = "right top" layout = "row 6"
      padding = [ 4 4 4 4 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
      children = [
        { kind = "image" name = "savingImage" id = -1 rect = [ 0 0 32 32 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "" sprite = "SaveLoadEmpty" flags = 0 color = 0xFFFFFFFF controllers = [ ] children = [ ] }
        { kind = "image" name = "animatedImage" id = -1 rect = [ 0 0 32 32 ] align = "left top" layout = "free"
              padding = [ 0 0 0 0 ] text = "" sprite = "Hourglass" flags = 0 color = 0xFFFFFFFF controllers = [ ] children = [ ] }
        { kind = "text" name = "textSaving" id = -1 rect = [ 0 0 0 0 ] align = "left middle" layout = "free"
              padding = [ 0 0 0 0 ] text = "Saving..." sprite = "" flags = 0 color = 0xFFFFFFFF
              table = null controllers = [ ] children = [ ] }
      ] }
    templates = [ ]
    references = [ ]
}
