# The panel that follows the cursor while a building is being placed: its icon and title, up to
# three costs (a material's icon at the left of the label, named as the goods' key, e.g. "Logs";
# the amount at its right, multiplied by the number placed), a note
# when the cost is per part, what stops the placement (room for two lines: the longest refusals
# wrap), its cause (the cell at fault and what stands there; wrapped, as long as it needs) and
# the size being dragged out.
Dialog {
    strings = ref "Dialog/StringTable.rsc:createBar"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 280 0 ] align = "left top" layout = "column 3"
      padding = [ 5 5 4 4 ]
      controllers = [ { type = "BuildRequirementUI" config = null } ]
      children = [
        { kind = "group" name = "header" layout = "row 4"
              text = ""
              children = [
                { kind = "image" name = "imageIcon" rect = [ 0 0 24 24 ]
                  text = "" sprite = "Build" }
                { kind = "text" name = "textTitle" rect = [ 0 0 240 20 ] align = "left middle"
                  text = ""
                  controllers = [ ] }
              ] }
        { kind = "group" name = "costs" layout = "row 6"
              text = ""
              children = [
                { kind = "label" name = "labelBuild0" rect = [ 0 0 64 28 ] align = "right middle"
                  text = "{0}"
                  tooltip = null }
                { kind = "label" name = "labelBuild1" rect = [ 0 0 64 28 ] align = "right middle"
                  text = "{0}"
                  tooltip = null }
                { kind = "label" name = "labelBuild2" rect = [ 0 0 64 28 ] align = "right middle"
                  text = "{0}"
                  tooltip = null }
              ] }
        { kind = "text" name = "labelBuildMulti" rect = [ 0 0 270 16 ] align = "left middle"
              text = "@PerPart"
              controllers = [ ] }
        { kind = "text" name = "textStatus" rect = [ 0 0 270 34 ] align = "left middle"
              text = ""
              controllers = [ ] }
        { kind = "text" name = "textWhy" rect = [ 0 0 270 0 ] align = "left top"
              text = "" flags = 1
              controllers = [ ] }
        { kind = "text" name = "textSize" rect = [ 0 0 270 16 ] align = "left middle"
              text = "@Size"
              controllers = [ ] }
      ] }
}
