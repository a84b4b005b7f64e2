# The bar that follows the cursor while something is placed: what it is, what it costs, whether it
# may stand there and how large a dragged area is. Its panel fills it from the placed template.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 180 0 ] align = "left top" layout = "column 2"
      padding = [ 4 4 4 4 ]
      controllers = [ { type = "BuildRequirementUI" config = null } ]
      children = [
        { kind = "image" name = "imageIcon" rect = [ 0 0 32 32 ]
              text = "" }
        { kind = "text" name = "textTitle" align = "left middle"
              text = "" }
        { kind = "text" name = "textStatus" align = "left middle"
              text = "" }
        { kind = "text" name = "textSize" align = "left middle"
              text = "{0}" }
      ] }
}
