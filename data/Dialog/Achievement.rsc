# The achievements: every one with its icon, the awarded ones starred, and the share awarded.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    pausesGame = true
    root = { kind = "group" name = "root" rect = [ 0 0 492 0 ] align = "center" layout = "column 6"
      padding = [ 10 10 10 10 ]
      children = [
        { kind = "text" name = "textHeader" align = "center top" text = "Achievements" }
        { kind = "group" name = "listView" layout = "row 0"
          children = [
            { kind = "container" name = "listArea" rect = [ 0 0 460 320 ] layout = "column 0"
              children = [ { kind = "table" name = "tableAchievement" align = "left top" text = "" columns = 1 } ] }
            { kind = "scroll" name = "scrollList" rect = [ 0 0 12 320 ] target = "listArea" }
          ] }
        { kind = "text" name = "textComplete" align = "center top" text = "{0}% awarded" }
        { kind = "button" name = "buttonOk" rect = [ 0 0 120 28 ] align = "center top" text = "OK" }
      ] }
    templates = [
      { kind = "group" name = "rowAchievement" rect = [ 0 0 448 40 ] layout = "row 6"
        children = [
          { kind = "image" name = "imageIcon" rect = [ 0 0 32 32 ] sprite = "White" }
          { kind = "image" name = "imageStar" rect = [ 0 0 16 16 ] sprite = "White" color = 0xFFFFD040 }
          { kind = "group" name = "texts" layout = "column 2"
            children = [ { kind = "text" name = "textTitle" text = "" }
                         { kind = "text" name = "textDescription" text = "" } ] }
        ] }
    ]
}
