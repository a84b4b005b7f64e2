# The main menu: the game's name over a column of buttons, centred.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 260 0 ] align = "center" layout = "column 10"
      padding = [ 20 20 20 20 ]
      children = [
        { kind = "text" name = "textTitle" align = "center top"
              text = "Steading"
              controllers = [ ] }
        { kind = "button" name = "buttonNew" rect = [ 0 0 220 36 ] align = "center middle"
              text = "New town"
              tooltip = null }
        { kind = "button" name = "buttonLoad" rect = [ 0 0 220 36 ] align = "center middle"
              text = "Load"
              tooltip = null }
        { kind = "button" name = "buttonScenario" rect = [ 0 0 220 36 ] align = "center middle"
              text = "Scenarios"
              tooltip = null }
        { kind = "button" name = "buttonTutorial" rect = [ 0 0 220 36 ] align = "center middle"
              text = "Tutorial"
              tooltip = null }
        { kind = "button" name = "buttonMod" rect = [ 0 0 220 36 ] align = "center middle"
              text = "Mods"
              tooltip = null }
        { kind = "button" name = "buttonAchievement" rect = [ 0 0 220 36 ] align = "center middle"
              text = "Achievements"
              tooltip = null }
        { kind = "button" name = "buttonOptions" rect = [ 0 0 220 36 ] align = "center middle"
              text = "Options"
              tooltip = null }
        { kind = "button" name = "buttonQuit" rect = [ 0 0 220 36 ] align = "center middle"
              text = "Quit"
              tooltip = null }
      ] }
}

# Why the last game went back to the menu: {0} the reason.
Dialog startFailed {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 60 420 0 ] align = "center top" layout = "column 8"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" align = "center top"
              text = "The town could not be opened: {0}"
              controllers = [ ] }
        { kind = "button" name = "buttonOk" rect = [ 0 0 120 32 ] align = "center top"
              text = "OK" hotkey = 8
              tooltip = null }
      ] }
}
