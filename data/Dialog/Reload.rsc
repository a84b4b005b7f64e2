# Questions and notices of the mod window's OK.

# The changed mods take effect by reloading the running town from a snapshot.
Dialog game {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 388 0 ] align = "left top" text = "The town reloads with the new mods. Go on?" controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
          children = [
            { kind = "button" name = "buttonYes" rect = [ 0 0 110 24 ] text = "Yes" tooltip = null }
            { kind = "button" name = "buttonNo" rect = [ 0 0 110 24 ] text = "No" hotkey = 8 tooltip = null }
          ] }
      ] }
}

# The changed mods take effect by reloading the menu.
Dialog menu {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 388 0 ] align = "left top" text = "The menu reloads with the new mods. Go on?" controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
          children = [
            { kind = "button" name = "buttonYes" rect = [ 0 0 110 24 ] text = "Yes" tooltip = null }
            { kind = "button" name = "buttonNo" rect = [ 0 0 110 24 ] text = "No" hotkey = 8 tooltip = null }
          ] }
      ] }
}

# The mod list could not be kept: nothing reloads. {0} names the file or the reason.
Dialog saveFailed {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 388 0 ] align = "left top" text = "The mod list could not be saved ({0}); nothing was reloaded." controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
          children = [
            { kind = "button" name = "buttonOk" rect = [ 0 0 110 24 ] text = "OK" hotkey = 8 tooltip = null }
          ] }
      ] }
}

# A mod switched on (or moved) brings a file that does not load: nothing reloads, the window
# stays open. {0} names the file, the line and what is wrong.
Dialog modBroken {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 480 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 448 0 ] align = "left top" text = "A mod's file does not load: {0}. Nothing was reloaded; switch the mod off or mend the file." controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
          children = [
            { kind = "button" name = "buttonOk" rect = [ 0 0 110 24 ] text = "OK" hotkey = 8 tooltip = null }
          ] }
      ] }
}
