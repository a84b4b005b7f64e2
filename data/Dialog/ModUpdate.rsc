# Publishing a mod: not offered by this build; the window exists for the details' hidden buttons.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 360 0 ] align = "center" layout = "column 8"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 0 0 ] align = "left top" text = "Publishing mods is not available." controllers = [ ] }
        { kind = "button" name = "buttonCancel" rect = [ 0 0 110 24 ] text = "Close" hotkey = 8 tooltip = null }
      ] }
}
