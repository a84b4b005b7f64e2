# The main menu: the game's name over a column of buttons, centred.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 260 0 ] align = "center" layout = "column 10"
      padding = [ 20 20 20 20 ]
      children = [
        { kind = "text" name = "textTitle" align = "center top"
              text = "Steading"
              controllers = [ ] }
        { kind = "button" name = "buttonNewGame" rect = [ 0 0 220 36 ] align = "center top"
              text = "New town"
              tooltip = null }
        { kind = "button" name = "buttonLoad" rect = [ 0 0 220 36 ] align = "center top"
              text = "Load"
              tooltip = null }
        { kind = "button" name = "buttonScenario" rect = [ 0 0 220 36 ] align = "center top"
              text = "Scenarios"
              tooltip = null }
        { kind = "button" name = "buttonOptions" rect = [ 0 0 220 36 ] align = "center top"
              text = "Options"
              tooltip = null }
        { kind = "button" name = "buttonQuit" rect = [ 0 0 220 36 ] align = "center top"
              text = "Quit"
              tooltip = null }
      ] }
}
