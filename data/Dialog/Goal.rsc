# The goals of the scenario being played, each with its met and failed marks. The marks share one
# slot, so a goal's words start at the same place whether it is met, failed or open; the window is
# wide enough for the longest goal on one line.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    pausesGame = true
    root = { kind = "group" name = "root" rect = [ 0 0 540 0 ] align = "center" layout = "column 6"
      padding = [ 10 10 10 10 ]
      children = [
        { kind = "text" name = "textScenario" align = "center top" text = "Goals of {0}" }
        { kind = "table" name = "tableGoal" align = "left top" text = "" columns = 1 }
        { kind = "button" name = "buttonOk" rect = [ 0 0 120 28 ] align = "center top" text = "OK" }
      ] }
    templates = [
      { kind = "group" name = "rowGoal" rect = [ 0 0 520 24 ] layout = "row 6"
        children = [
          { kind = "group" name = "mark" rect = [ 0 0 16 16 ] layout = "free"
            children = [
              { kind = "image" name = "imageComplete" rect = [ 0 0 16 16 ] sprite = "White" color = 0xFF40C040 }
              { kind = "image" name = "imageFail" rect = [ 0 0 16 16 ] sprite = "White" color = 0xFFC04040 }
            ] }
          { kind = "text" name = "textGoal" text = "" }
        ] }
    ]
}
