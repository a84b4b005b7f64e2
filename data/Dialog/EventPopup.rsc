# The window some events open (a fire, a tornado): the event's picture, its text and OK.
# Opened by the notice ribbon as its reference 0.
Dialog {
    strings = ref "Dialog/StringTable.rsc:eventLog"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 320 0 ] align = "center" layout = "column 6"
      padding = [ 8 8 8 8 ]
      children = [
        { kind = "group" name = "body" layout = "row 8"
              text = ""
              children = [
                { kind = "image" name = "imageIcon" rect = [ 0 0 32 32 ]
                  text = "" sprite = "EventIcon0" }
                { kind = "text" name = "textEvent" rect = [ 0 0 264 40 ] align = "left middle"
                  text = "{0}"
                  controllers = [ ] }
              ] }
        { kind = "button" name = "buttonOk" rect = [ 0 0 80 22 ] align = "center top"
              text = "@Ok"
              tooltip = null }
      ] }
}
