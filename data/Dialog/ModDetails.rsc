# One mod in full: its texts, the mods it clashes with and the files it brings, coloured by
# whether a mod that is on brings them too (yellow) and stands before it in the list (red).
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 520 0 ] align = "center" layout = "column 6"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "image" name = "imageIcon" rect = [ 0 0 48 48 ] text = "" sprite = "" }
        { kind = "text" name = "textName" rect = [ 0 0 0 0 ] align = "left top" text = "{0}" controllers = [ ] }
        { kind = "text" name = "textAuthor" rect = [ 0 0 0 0 ] align = "left top" text = "by {0}" controllers = [ ] }
        { kind = "text" name = "textPath" rect = [ 0 0 488 0 ] align = "left top" text = "{0}" controllers = [ ] }
        { kind = "text" name = "textVersion" rect = [ 0 0 0 0 ] align = "left top" text = "Version {0}" controllers = [ ] }
        { kind = "text" name = "textDescription" rect = [ 0 0 488 0 ] align = "left top" text = "{0}" controllers = [ ] }
        { kind = "text" name = "textConflictTitle" rect = [ 0 0 0 0 ] align = "left top" text = "Clashes with" controllers = [ ] }
        { kind = "document" name = "textConflictList" rect = [ 0 0 488 0 ] text = "" }
        { kind = "text" name = "textResourceTitle" rect = [ 0 0 0 0 ] align = "left top" text = "Files" controllers = [ ] }
        { kind = "container" name = "fileArea" rect = [ 0 0 488 160 ] layout = "column 0"
          children = [ { kind = "document" name = "textResourceList" rect = [ 0 0 480 0 ] text = "" } ] }
        { kind = "group" align = "right top" layout = "row 8"
          children = [
            { kind = "button" name = "buttonCreate" rect = [ 0 0 110 24 ] text = "Publish" tooltip = null }
            { kind = "button" name = "buttonUpdate" rect = [ 0 0 110 24 ] text = "Update" tooltip = null }
            { kind = "button" name = "buttonOk" rect = [ 0 0 110 24 ] text = "Close" tooltip = null }
          ] }
      ] }
}
