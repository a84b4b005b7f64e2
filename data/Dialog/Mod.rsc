# The installed mods, one row each: icon, name, author, version, description, on or off, a mark
# when it clashes with another mod that is on, and buttons to move it and see its details.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 640 0 ] align = "center" layout = "column 8"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textHeading" rect = [ 0 0 0 0 ] align = "left top" text = "Mods" controllers = [ ] }
        { kind = "container" name = "listArea" rect = [ 0 0 608 340 ] layout = "column 0"
          children = [
            { kind = "text" name = "textNoMods" rect = [ 0 0 600 0 ] align = "left top"
                  text = "@NoMods" table = ref "Dialog/StringTable.rsc:modList"
                  controllers = [ ] }
            { kind = "ribbon" name = "tableMods" layout = "column 4" } ] }
        { kind = "group" name = "groupBrowse" }
        { kind = "group" name = "groupProgress" }
        { kind = "group" align = "right top" layout = "row 8"
          children = [
            { kind = "button" name = "buttonBrowse" rect = [ 0 0 110 24 ] text = "Find more" tooltip = null }
            { kind = "button" name = "buttonOk" rect = [ 0 0 110 24 ] text = "OK" tooltip = null }
            { kind = "button" name = "buttonCancel" rect = [ 0 0 110 24 ] text = "Cancel" hotkey = 8 tooltip = null }
          ] }
      ] }
    templates = [
        { kind = "group" name = "rowMod" rect = [ 0 0 600 64 ] layout = "row 8" padding = [ 4 4 4 4 ]
          children = [
            { kind = "border" name = "borderMod" thickness = 1 }
            { kind = "image" name = "imageIcon" rect = [ 0 0 48 48 ] text = "" sprite = "" }
            { kind = "group" layout = "column 2"
              children = [
                { kind = "text" name = "textModName" rect = [ 0 0 300 0 ] align = "left top" text = "{0}" controllers = [ ] }
                { kind = "text" name = "textModAuthor" rect = [ 0 0 300 0 ] align = "left top" text = "by {0}" controllers = [ ] }
                { kind = "text" name = "textModVersion" rect = [ 0 0 300 0 ] align = "left top" text = "Version {0}" controllers = [ ] }
                { kind = "text" name = "textModDescription" rect = [ 0 0 300 0 ] align = "left top" text = "{0}" controllers = [ ] }
              ] }
            { kind = "image" name = "imageConflict" rect = [ 0 0 24 24 ] text = "" sprite = "Query" }
            { kind = "check" name = "checkLoaded" rect = [ 0 0 24 24 ] text = "" tooltip = null }
            { kind = "group" layout = "column 2"
              children = [
                { kind = "button" name = "buttonTop" rect = [ 0 0 60 24 ] text = "Top" tooltip = null }
                { kind = "button" name = "buttonUp" rect = [ 0 0 60 24 ] text = "Up" tooltip = null }
                { kind = "button" name = "buttonDown" rect = [ 0 0 60 24 ] text = "Down" tooltip = null }
              ] }
            { kind = "button" name = "buttonDetails" rect = [ 0 0 70 24 ] text = "Details" tooltip = null }
          ] }
    ]
}

# Mods the saved list names whose folders are gone: {0} their names.
Dialog missing {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 388 0 ] align = "center top"
              text = "These mods are no longer installed: {0}"
              controllers = [ ] }
        { kind = "button" name = "buttonOk" rect = [ 0 0 110 30 ] align = "center top" text = "OK" tooltip = null }
      ] }
}

# What the mod window places into "groupBrowse" for its browser: nothing to show, as the game
# finds mods only in the mods folder.
ElementDescription browser {
    kind = "group" name = "groupBrowser" text = ""
      children = [ ]
}
