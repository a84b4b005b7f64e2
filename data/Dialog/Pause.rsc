# The pause menu of a running game; the game stands still while it is open.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    pausesGame = true
    # Short enough, with the build notice's room, to stand clear of the status bar and the toolbar
    # on a small screen at the largest interface scale.
    root = { kind = "group" name = "root" rect = [ 0 0 260 0 ] align = "center" layout = "column 4"
      padding = [ 20 20 12 12 ]
      children = [
        { kind = "text" name = "textTitle" align = "center top"
              text = "Paused"
              controllers = [ ] }
        { kind = "button" name = "buttonResume" rect = [ 0 0 220 28 ] align = "center middle"
              text = "Resume"
              tooltip = null }
        { kind = "button" name = "buttonSave" rect = [ 0 0 220 28 ] align = "center middle"
              text = "Save"
              tooltip = null }
        { kind = "button" name = "buttonLoad" rect = [ 0 0 220 28 ] align = "center middle"
              text = "Load"
              tooltip = null }
        { kind = "button" name = "buttonMap" rect = [ 0 0 220 28 ] align = "center middle"
              text = "Town"
              tooltip = null }
        { kind = "button" name = "buttonGoal" rect = [ 0 0 220 28 ] align = "center middle"
              text = "Goals"
              tooltip = null }
        { kind = "button" name = "buttonOptions" rect = [ 0 0 220 28 ] align = "center middle"
              text = "Options"
              tooltip = null }
        { kind = "button" name = "buttonMod" rect = [ 0 0 220 28 ] align = "center middle"
              text = "Mods"
              tooltip = null }
        { kind = "button" name = "buttonMenu" rect = [ 0 0 220 28 ] align = "center middle"
              text = "Main menu"
              tooltip = null }
        { kind = "button" name = "buttonQuit" rect = [ 0 0 220 28 ] align = "center middle"
              text = "Quit"
              tooltip = null }
        # The build notice stands here: the screen's corners are the town's toolbar and map.
        { kind = "group" name = "buildNoticeRoom" rect = [ 0 0 220 16 ] align = "center middle" }
      ] }
}

# Quitting while a town runs: save it first, leave it unsaved, or stay.
Dialog quitAsk {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 440 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 408 0 ] align = "center top"
              text = "Save the town before you quit?"
              controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
          children = [
            { kind = "button" name = "buttonYes" rect = [ 0 0 126 30 ] text = "Save and quit" tooltip = null }
            { kind = "button" name = "buttonNo" rect = [ 0 0 126 30 ] text = "Quit" tooltip = null }
            { kind = "button" name = "buttonCancel" rect = [ 0 0 126 30 ] text = "Cancel" hotkey = 8 tooltip = null }
          ] }
      ] }
}

# Quitting a tutorial, which is never saved: the lesson's progress is lost.
Dialog quitTutorial {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 388 0 ] align = "center top"
              text = "Quit the tutorial? Its progress is not kept."
              controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
          children = [
            { kind = "button" name = "buttonNo" rect = [ 0 0 110 30 ] text = "Quit" tooltip = null }
            { kind = "button" name = "buttonCancel" rect = [ 0 0 110 30 ] text = "Cancel" hotkey = 8 tooltip = null }
          ] }
      ] }
}

# Leaving a running town for the main menu: save it first, leave it unsaved, or stay.
Dialog menuAsk {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 440 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 408 0 ] align = "center top"
              text = "Save the town before you leave for the main menu?"
              controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
          children = [
            { kind = "button" name = "buttonYes" rect = [ 0 0 126 30 ] text = "Save and leave" tooltip = null }
            { kind = "button" name = "buttonNo" rect = [ 0 0 126 30 ] text = "Leave" tooltip = null }
            { kind = "button" name = "buttonCancel" rect = [ 0 0 126 30 ] text = "Cancel" hotkey = 8 tooltip = null }
          ] }
      ] }
}

# Leaving a tutorial for the main menu: it is never saved, so the lesson's progress is lost.
Dialog menuTutorial {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 388 0 ] align = "center top"
              text = "Leave the tutorial for the main menu? Its progress is not kept."
              controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
          children = [
            { kind = "button" name = "buttonNo" rect = [ 0 0 110 30 ] text = "Leave" tooltip = null }
            { kind = "button" name = "buttonCancel" rect = [ 0 0 110 30 ] text = "Cancel" hotkey = 8 tooltip = null }
          ] }
      ] }
}
