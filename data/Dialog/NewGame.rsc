# A new town: its name and seed, the start condition (described below the lists), the land, its
# size, the climate and whether disasters strike. The choices are remembered for next time.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 480 0 ] align = "center" layout = "column 8"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textTitle" align = "center top"
              text = "A new town"
              controllers = [ ] }
        { kind = "group" layout = "row 8"
              children = [
            { kind = "text" rect = [ 0 0 120 0 ] align = "left middle"
                  text = "Town name"
                  controllers = [ ] }
            { kind = "edit" name = "editName" rect = [ 0 0 220 24 ] maxLength = 24 }
            { kind = "button" name = "buttonNewName" rect = [ 0 0 90 28 ] align = "left top"
                  text = "Another"
                  tooltip = null }
              ] }
        { kind = "group" layout = "row 8"
              children = [
            { kind = "text" rect = [ 0 0 120 0 ] align = "left middle"
                  text = "Seed"
                  controllers = [ ] }
            { kind = "numberEdit" name = "editSeed" rect = [ 0 0 220 24 ] maximum = 999999999 }
            { kind = "button" name = "buttonNewSeed" rect = [ 0 0 90 28 ] align = "left top"
                  text = "Another"
                  tooltip = null }
              ] }
        { kind = "group" layout = "row 8"
              children = [
            { kind = "text" rect = [ 0 0 120 0 ] align = "left middle"
                  text = "Start"
                  controllers = [ ] }
            { kind = "combo" name = "comboCondition" rect = [ 0 0 220 24 ] }
              ] }
        { kind = "group" layout = "row 8"
              children = [
            { kind = "text" rect = [ 0 0 120 0 ] align = "left middle"
                  text = "Land"
                  controllers = [ ] }
            { kind = "combo" name = "comboTerrain" rect = [ 0 0 220 24 ] }
              ] }
        { kind = "group" layout = "row 8"
              children = [
            { kind = "text" rect = [ 0 0 120 0 ] align = "left middle"
                  text = "Size"
                  controllers = [ ] }
            { kind = "combo" name = "comboTerrainSize" rect = [ 0 0 220 24 ]
                  items = [ "Small" "Medium" "Large" "Huge" ] }
              ] }
        { kind = "group" layout = "row 8"
              children = [
            { kind = "text" rect = [ 0 0 120 0 ] align = "left middle"
                  text = "Climate"
                  controllers = [ ] }
            { kind = "combo" name = "comboClimate" rect = [ 0 0 220 24 ] }
              ] }
        { kind = "group" layout = "row 8"
              children = [
            { kind = "text" rect = [ 0 0 120 0 ] align = "left middle"
                  text = "Disasters"
                  controllers = [ ] }
            { kind = "combo" name = "comboDisaster" rect = [ 0 0 220 24 ]
                  items = [ "Disasters strike" "No disasters" ] }
              ] }
        { kind = "text" name = "textDescription" rect = [ 0 0 440 48 ] align = "left top"
              text = ""
              controllers = [ ] }
        { kind = "group" align = "right top" layout = "row 8"
              children = [
            { kind = "button" name = "buttonOk" rect = [ 0 0 120 28 ] align = "left top"
                  text = "Found the town"
                  tooltip = null }
            { kind = "button" name = "buttonCancel" rect = [ 0 0 120 28 ] align = "left top"
                  text = "Cancel" hotkey = 8
                  tooltip = null }
              ] }
      ] }
}
