# The tutorial's window: the step's first text, its pictures, its second text, and the two
# buttons. It is the description window of "Game/Tutorial/Window.rsc", opened at the top right;
# the player cannot close it, only leave the tutorial with "quitButton".
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 440 0 ] align = "left top" layout = "column 6"
      padding = [ 8 8 8 8 ]
      controllers = [ { type = "ToolUI" } { type = "TutorialUI" } ]
      children = [
        { kind = "button" name = "buttonClose" rect = [ 0 0 24 24 ] align = "right top" text = "x" hotkey = 8 }
        { kind = "text" name = "preText" rect = [ 0 0 424 0 ] align = "left top" text = "" }
        { kind = "table" name = "imageTable" align = "center top" text = "" columns = 4
          children = [ { kind = "group" name = "cell0" }  { kind = "group" name = "cell1" }
                       { kind = "group" name = "cell2" }  { kind = "group" name = "cell3" } ] }
        { kind = "text" name = "postText" rect = [ 0 0 424 0 ] align = "left top" text = "" }
        { kind = "group" name = "buttons" align = "right top" layout = "row 6"
          children = [
            { kind = "button" name = "quitButton" rect = [ 0 0 120 28 ] text = "Leave lessons" }
            { kind = "button" name = "nextButton" rect = [ 0 0 120 28 ] text = "Go on" }
          ] }
      ] }
}
