# Saving and loading: a table of slots, three to a row, each with the town's picture, name and date.
# A slot's texts break into lines at its width; the slot is tall enough for two lines of name or
# date and one of the other.
# Page 0 of "mainPage" shows while the store works, page 1 the slots.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    pausesGame = true
    root = { kind = "group" name = "root" rect = [ 0 0 620 0 ] align = "center" layout = "column 8"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "labelLoad" align = "center top"
              text = "Load a town"
              controllers = [ ] }
        { kind = "text" name = "labelSave" align = "center top"
              text = "Save the town"
              controllers = [ ] }
        { kind = "page" name = "mainPage" rect = [ 0 0 588 360 ]
              children = [
                { kind = "group" name = "pageBusy" layout = "column 8" padding = [ 0 0 160 0 ]
                      children = [
                        { kind = "image" name = "loadingImage" rect = [ 0 0 32 32 ] align = "center top"
                              text = "" sprite = "Hourglass" }
                        { kind = "text" name = "textPleaseWait" align = "center top"
                              text = "Please wait..."
                              controllers = [ ] }
                        { kind = "text" name = "textLoading" align = "center top"
                              text = "Loading..."
                              controllers = [ ] }
                        { kind = "text" name = "textSaving" align = "center top"
                              text = "Saving..."
                              controllers = [ ] }
                      ] }
                { kind = "container" name = "pageSlots" rect = [ 0 0 588 360 ] layout = "column 0"
                      children = [
                        { kind = "table" name = "tableSaveList" layout = "free 6" columns = 3 }
                      ] }
              ] }
        { kind = "group" align = "right top" layout = "row 8"
              children = [
            { kind = "button" name = "buttonSave" rect = [ 0 0 110 30 ] align = "left top"
                  text = "Save"
                  tooltip = null }
            { kind = "button" name = "buttonLoad" rect = [ 0 0 110 30 ] align = "left top"
                  text = "Load"
                  tooltip = null }
            { kind = "button" name = "buttonDelete" rect = [ 0 0 110 30 ] align = "left top"
                  text = "Delete"
                  tooltip = null }
            { kind = "button" name = "buttonCancel" rect = [ 0 0 110 30 ] align = "left top"
                  text = "Cancel" hotkey = 8
                  tooltip = null }
              ] }
      ] }
    templates = [
        { kind = "group" name = "cellSave" rect = [ 0 0 190 172 ] layout = "column 2" padding = [ 2 2 2 2 ]
          children = [
            { kind = "image" name = "imageSaveIcon" rect = [ 0 0 186 104 ] align = "center top"
                  text = "" sprite = "SaveLoadEmpty"
                  children = [
                    { kind = "border" name = "borderSave" thickness = 1 }
                    { kind = "border" name = "selectSave" color = 0xFFFFD040 thickness = 3 }
                    { kind = "image" name = "imageCorrupt" rect = [ 0 0 32 32 ] align = "center"
                          text = "" sprite = "Query" }
                  ] }
            { kind = "text" name = "labelSaveName" rect = [ 0 0 186 0 ] align = "left top"
                  text = "{0}"
                  controllers = [ ] }
            { kind = "text" name = "labelSaveDate" rect = [ 0 0 186 0 ] align = "left top"
                  text = "{0}"
                  controllers = [ ] }
          ] }
    ]
}

# Saving over a slot that holds a save.
Dialog confirmSave {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 388 0 ] align = "center top"
              text = "Save over this town?"
              controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
              children = [
            { kind = "button" name = "buttonYes" rect = [ 0 0 110 30 ] align = "left top"
                  text = "Yes"
                  tooltip = null }
            { kind = "button" name = "buttonNo" rect = [ 0 0 110 30 ] align = "left top"
                  text = "No" hotkey = 8
                  tooltip = null }
              ] }
      ] }
}

# Loading while a game runs: the game leaves.
Dialog confirmLoad {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 388 0 ] align = "center top"
              text = "Load this town? The town you play now is not saved."
              controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
              children = [
            { kind = "button" name = "buttonYes" rect = [ 0 0 110 30 ] align = "left top"
                  text = "Yes"
                  tooltip = null }
            { kind = "button" name = "buttonNo" rect = [ 0 0 110 30 ] align = "left top"
                  text = "No" hotkey = 8
                  tooltip = null }
              ] }
      ] }
}

# Deleting a save.
Dialog confirmDelete {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 388 0 ] align = "center top"
              text = "Delete this save for good?"
              controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
              children = [
            { kind = "button" name = "buttonYes" rect = [ 0 0 110 30 ] align = "left top"
                  text = "Yes"
                  tooltip = null }
            { kind = "button" name = "buttonNo" rect = [ 0 0 110 30 ] align = "left top"
                  text = "No" hotkey = 8
                  tooltip = null }
              ] }
      ] }
}

# A mod the save was made with is not installed: {0} its folder, {1} its name, {2} its revision and version.
Dialog modsMissing {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 388 0 ] align = "center top"
              text = "This town was saved with the mod {1} ({0}, {2}), which is not installed. Load it all the same?"
              controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
              children = [
            { kind = "button" name = "buttonYes" rect = [ 0 0 110 30 ] align = "left top"
                  text = "Yes"
                  tooltip = null }
            { kind = "button" name = "buttonNo" rect = [ 0 0 110 30 ] align = "left top"
                  text = "No" hotkey = 8
                  tooltip = null }
              ] }
      ] }
}

# A mod the save was made with has been updated since: {0} its folder, {1} its name, {2} its revision and version.
Dialog modsOutOfDate {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 388 0 ] align = "center top"
              text = "This town was saved with the mod {1} ({0}, {2}), which has been updated since. Load it all the same?"
              controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
              children = [
            { kind = "button" name = "buttonYes" rect = [ 0 0 110 30 ] align = "left top"
                  text = "Yes"
                  tooltip = null }
            { kind = "button" name = "buttonNo" rect = [ 0 0 110 30 ] align = "left top"
                  text = "No" hotkey = 8
                  tooltip = null }
              ] }
      ] }
}

# A mod the save was made with is installed in another version: {0} its folder, {1} its name, {2} its revision and version.
Dialog modsVersion {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 388 0 ] align = "center top"
              text = "This town was saved with the mod {1} ({0}, {2}), which is installed in another version. Load it all the same?"
              controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
              children = [
            { kind = "button" name = "buttonYes" rect = [ 0 0 110 30 ] align = "left top"
                  text = "Yes"
                  tooltip = null }
            { kind = "button" name = "buttonNo" rect = [ 0 0 110 30 ] align = "left top"
                  text = "No" hotkey = 8
                  tooltip = null }
              ] }
      ] }
}

# A mod the save was made with has changed since: {0} its folder, {1} its name, {2} its revision and version.
Dialog modsChanged {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 388 0 ] align = "center top"
              text = "This town was saved with the mod {1} ({0}, {2}), which has changed since. Load it all the same?"
              controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
              children = [
            { kind = "button" name = "buttonYes" rect = [ 0 0 110 30 ] align = "left top"
                  text = "Yes"
                  tooltip = null }
            { kind = "button" name = "buttonNo" rect = [ 0 0 110 30 ] align = "left top"
                  text = "No" hotkey = 8
                  tooltip = null }
              ] }
      ] }
}

# A save that could not be written; the earlier file is untouched. {0} says why.
Dialog saveFailed {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 388 0 ] align = "center top"
              text = "The town could not be saved: {0}"
              controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
              children = [
            { kind = "button" name = "buttonOk" rect = [ 0 0 110 30 ] align = "left top"
                  text = "OK" hotkey = 8
                  tooltip = null }
              ] }
      ] }
}

# A save that could not be read; nothing changed. {0} says why.
Dialog loadFailed {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 388 0 ] align = "center top"
              text = "The town could not be loaded: {0}"
              controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
              children = [
            { kind = "button" name = "buttonOk" rect = [ 0 0 110 30 ] align = "left top"
                  text = "OK" hotkey = 8
                  tooltip = null }
              ] }
      ] }
}

# An autosave that could not be written (said once until one succeeds).
Dialog autosaveFailed {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 388 0 ] align = "center top"
              text = "The autosave failed: {0}"
              controllers = [ ] }
        { kind = "group" align = "center top" layout = "row 8"
              children = [
            { kind = "button" name = "buttonOk" rect = [ 0 0 110 30 ] align = "left top"
                  text = "OK" hotkey = 8
                  tooltip = null }
              ] }
      ] }
}
