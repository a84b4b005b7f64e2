# The loading screen: a spinning image and a rotating tip, centred near the bottom.
Dialog {
    strings = ref "Dialog/StringTable.rsc:loadingTips"
    sheet = ref "Dialog/SpriteSheet.rsc"
    pausesGame = false
    root = {
        kind = "group" name = "root" id = -1 rect = [ 0 -40 600 0 ] align = "center bottom" layout = "column 8"
        padding = [ 12 12 12 12 ] text = "" sprite = "" flags = 0 color = 0xFFFFFFFF controllers = [ ]
        children = [
            { kind = "image" name = "loadingImage" id = -1 rect = [ 0 0 32 32 ] align = "center top" layout = "free"
              padding = [ 0 0 0 0 ] text = "" sprite = "Hourglass" flags = 0 color = 0xFFFFFFFF
              controllers = [ ] children = [ ] }
            { kind = "text" name = "descText" id = -1 rect = [ 0 0 0 0 ] align = "center top" layout = "free"
              padding = [ 0 0 0 0 ] text = "@Loading" sprite = "" flags = 0 color = 0xFFFFFFFF
              table = ref "Dialog/StringTable.rsc:loadingTips"
              controllers = [ ] children = [ ] }
        ]
    }
    templates = [ ]
    references = [ ]
}
