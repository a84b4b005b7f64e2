# A tooltip with a title and a description, for elements the game gives a title-and-description
# record.
Dialog {
    root = { kind = "group" name = "root" layout = "column 2"
      padding = [ 4 4 3 3 ]
      controllers = [ { type = "TitleDescToolTipUI" config = null } ]
      children = [
        { kind = "text" name = "textTitle" align = "left top"
              text = "{0}"
              controllers = [ ] }
        { kind = "text" name = "textDesc" rect = [ 0 0 220 0 ] align = "left top"
              text = "{0}"
              controllers = [ ] }
      ] }
}
