# The town of a running game: its name (which may change) and what its land was made from.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    pausesGame = true
    root = { kind = "group" name = "root" rect = [ 0 0 440 0 ] align = "center" layout = "column 8"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textTitle" align = "center top"
              text = "The town"
              controllers = [ ] }
        { kind = "group" layout = "row 8"
              children = [
            { kind = "text" rect = [ 0 0 120 0 ] align = "left middle"
                  text = "Town name"
                  controllers = [ ] }
            { kind = "edit" name = "editName" rect = [ 0 0 200 24 ] maxLength = 24 }
            { kind = "button" name = "buttonNewName" rect = [ 0 0 90 28 ] align = "left top"
                  text = "Another"
                  tooltip = null }
              ] }
        { kind = "group" layout = "row 8"
              children = [
            { kind = "text" rect = [ 0 0 120 0 ] align = "left middle"
                  text = "Seed"
                  controllers = [ ] }
            { kind = "number" name = "numberSeed" rect = [ 0 0 200 0 ] }
              ] }
        { kind = "group" layout = "row 8"
              children = [
            { kind = "text" rect = [ 0 0 120 0 ] align = "left middle"
                  text = "Start"
                  controllers = [ ] }
            { kind = "text" name = "textCondition" rect = [ 0 0 220 0 ] align = "left middle"
                  text = ""
                  controllers = [ ] }
              ] }
        { kind = "group" layout = "row 8"
              children = [
            { kind = "text" rect = [ 0 0 120 0 ] align = "left middle"
                  text = "Land"
                  controllers = [ ] }
            { kind = "text" name = "textTerrain" rect = [ 0 0 220 0 ] align = "left middle"
                  text = ""
                  controllers = [ ] }
              ] }
        { kind = "group" layout = "row 8"
              children = [
            { kind = "text" rect = [ 0 0 120 0 ] align = "left middle"
                  text = "Size"
                  controllers = [ ] }
            { kind = "text" name = "textTerrainSize" rect = [ 0 0 220 0 ] align = "left middle"
                  text = ""
                  table = ref "Dialog/MapParams.rsc:sizes"
                  controllers = [ ] }
              ] }
        { kind = "group" layout = "row 8"
              children = [
            { kind = "text" rect = [ 0 0 120 0 ] align = "left middle"
                  text = "Climate"
                  controllers = [ ] }
            { kind = "text" name = "textClimate" rect = [ 0 0 220 0 ] align = "left middle"
                  text = ""
                  controllers = [ ] }
              ] }
        { kind = "group" layout = "row 8"
              children = [
            { kind = "text" rect = [ 0 0 120 0 ] align = "left middle"
                  text = "Disasters"
                  controllers = [ ] }
            { kind = "text" name = "textDisaster" rect = [ 0 0 220 0 ] align = "left middle"
                  text = ""
                  table = ref "Dialog/MapParams.rsc:disasters"
                  controllers = [ ] }
              ] }
        { kind = "group" align = "right top" layout = "row 8"
              children = [
            { kind = "button" name = "buttonOk" rect = [ 0 0 120 28 ] align = "left top"
                  text = "Rename"
                  tooltip = null }
            { kind = "button" name = "buttonCancel" rect = [ 0 0 120 28 ] align = "left top"
                  text = "Close"
                  tooltip = null }
              ] }
      ] }
}

# Map sizes by index.
StringTable sizes {
    entries = [ { key = "Small" text = "Small" } { key = "Medium" text = "Medium" } { key = "Large" text = "Large" }
                { key = "Huge" text = "Huge" } ]
}

# Entry 0 with disasters, entry 1 without.
StringTable disasters {
    entries = [ { key = "On" text = "Disasters strike" } { key = "Off" text = "No disasters" } ]
}
