# The pause menu of a running game; the game stands still while it is open.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    pausesGame = true
    root = { kind = "group" name = "root" rect = [ 0 0 260 0 ] align = "center" layout = "column 10"
      padding = [ 20 20 20 20 ]
      children = [
        { kind = "text" name = "textTitle" align = "center top"
              text = "Paused"
              controllers = [ ] }
        { kind = "button" name = "buttonResume" rect = [ 0 0 220 36 ] align = "center top"
              text = "Resume"
              tooltip = null }
        { kind = "button" name = "buttonSave" rect = [ 0 0 220 36 ] align = "center top"
              text = "Save"
              tooltip = null }
        { kind = "button" name = "buttonLoad" rect = [ 0 0 220 36 ] align = "center top"
              text = "Load"
              tooltip = null }
        { kind = "button" name = "buttonMap" rect = [ 0 0 220 36 ] align = "center top"
              text = "Town"
              tooltip = null }
        { kind = "button" name = "buttonGoal" rect = [ 0 0 220 36 ] align = "center top"
              text = "Goals"
              tooltip = null }
        { kind = "button" name = "buttonOptions" rect = [ 0 0 220 36 ] align = "center top"
              text = "Options"
              tooltip = null }
        { kind = "button" name = "buttonMod" rect = [ 0 0 220 36 ] align = "center top"
              text = "Mods"
              tooltip = null }
        { kind = "button" name = "buttonMenu" rect = [ 0 0 220 36 ] align = "center top"
              text = "Main menu"
              tooltip = null }
        { kind = "button" name = "buttonQuit" rect = [ 0 0 220 36 ] align = "center top"
              text = "Quit"
              tooltip = null }
      ] }
}
