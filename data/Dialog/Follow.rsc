# The follow window, opened from a citizen's page: the camera stays on the citizen while it is
# open. "textFollow" shows {0} the name and {1} the trade; "textAction" shows the entry of its
# table numbered by what the citizen is doing (0 to 15, 16 a job of another trade), the same
# table the citizen's window reads.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 -64 300 0 ] align = "center bottom" layout = "column 4"
      padding = [ 6 6 6 6 ]
      children = [
        { kind = "group" name = "header" layout = "row 6"
              text = ""
              children = [
                { kind = "text" name = "textFollow" rect = [ 0 0 240 20 ] align = "left middle"
                  text = "{0}, {1}"
                  controllers = [ ] }
                { kind = "button" name = "buttonClose" rect = [ 0 0 24 20 ]
                  text = "x"
                  hotkey = 8
                  tooltip = null }
              ] }
        { kind = "text" name = "textAction" rect = [ 0 0 288 20 ] align = "left middle"
              text = ""
              table = ref "Dialog/EntityText.rsc:action"
              controllers = [ ] }
      ] }
}
