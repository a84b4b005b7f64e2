# The tutorial's window: a title bar, the step's first text, its pictures, its second text, and
# the two buttons; under the second text, in amber, why something the player did does not count
# (hidden until then). It is the description window of "Game/Tutorial/Window.rsc", opened at the top
# right; the player moves it by its title bar and cannot close it, only leave the tutorial with
# "quitButton". The buttons keep room around them for the glow that frames one of them, and
# each keeps its place when the other hides: a second press where "Go on" was never leaves.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 440 0 ] align = "left top" layout = "column 6"
      padding = [ 8 8 8 8 ]
      controllers = [ { type = "ToolUI" } { type = "TutorialUI" } ]
      children = [
        { kind = "group" name = "borderTitle" rect = [ 0 0 424 22 ] layout = "row 4"
              padding = [ 4 2 2 2 ] text = "" sprite = "White" color = 0xFF6B5A44
              children = [
                { kind = "text" name = "lessonTitle" rect = [ 0 0 392 18 ] text = "Lessons" }
                { kind = "button" name = "buttonClose" rect = [ 0 0 18 18 ] text = "x" hotkey = 8 }
              ] }
        { kind = "text" name = "preText" rect = [ 0 0 424 0 ] align = "left top" text = "" }
        { kind = "table" name = "imageTable" align = "center top" text = "" columns = 4
          children = [ { kind = "group" name = "cell0" }  { kind = "group" name = "cell1" }
                       { kind = "group" name = "cell2" }  { kind = "group" name = "cell3" } ] }
        { kind = "text" name = "postText" rect = [ 0 0 424 0 ] align = "left top" text = "" }
        { kind = "text" name = "whyText" rect = [ 0 0 424 0 ] align = "left top" text = "" color = 0xFFFFC040 }
        { kind = "group" name = "buttons" rect = [ 0 0 424 0 ] align = "left top" padding = [ 8 8 10 8 ]
          children = [
            { kind = "button" name = "quitButton" rect = [ 0 0 120 28 ] align = "left top" text = "Leave lessons" }
            { kind = "button" name = "nextButton" rect = [ 0 0 120 28 ] align = "right top" text = "Go on" }
          ] }
      ] }
}

# "Leave lessons" asks first: the lessons' town is not kept.
Dialog confirmLeave {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 420 0 ] align = "center" layout = "column 10"
      padding = [ 16 16 16 16 ]
      children = [
        { kind = "text" name = "textMessage" rect = [ 0 0 388 0 ] align = "center top"
              text = "Leave the lessons for the main menu? This town is not kept." }
        { kind = "group" align = "center top" layout = "row 8"
              children = [
            { kind = "button" name = "buttonYes" rect = [ 0 0 110 30 ] align = "left top" text = "Leave" }
            { kind = "button" name = "buttonNo" rect = [ 0 0 110 30 ] align = "left top" text = "Stay" hotkey = 8 }
              ] }
      ] }
}
