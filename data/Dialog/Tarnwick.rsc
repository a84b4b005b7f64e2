# The splash screen: the studio's mark and the game's name, centred.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 520 0 ] align = "center" layout = "column 12"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "image" name = "logo" rect = [ 0 0 256 64 ] align = "center top"
              text = "" sprite = "Logo" }
        { kind = "text" name = "textStudio" align = "center top"
              text = "Tarnwick presents"
              controllers = [ ] }
        { kind = "text" name = "textTitle" align = "center top"
              text = "Steading"
              controllers = [ ] }
      ] }
}
