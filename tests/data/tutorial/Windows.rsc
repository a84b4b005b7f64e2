# Windows for the UI path and tutorial tests: one with a TutorialUI controller and its own
# buttons, one plain one with the same element names.
Dialog tutorial {
    root = { kind = "group" name = "root" rect = [ 10 20 300 200 ] layout = "column 4"
      children = [
        { kind = "button" name = "buttonClose" rect = [ 0 0 20 20 ] text = "x" }
        { kind = "group" name = "body" layout = "column 2"
          controllers = [ { type = "TutorialUI" } ]
          children = [
            { kind = "text" name = "preText" text = "" }
            { kind = "table" name = "imageTable" text = "" columns = 2
              children = [ { kind = "group" name = "c0" } { kind = "group" name = "c1" } ] }
            { kind = "text" name = "postText" text = "" }
            { kind = "button" name = "nextButton" rect = [ 0 0 60 20 ] text = "Next" }
            { kind = "button" name = "quitButton" rect = [ 0 0 60 20 ] text = "Quit" }
          ] }
        { kind = "button" name = "outside" rect = [ 0 0 60 20 ] text = "Outside" }
      ] }
}

Dialog plain {
    root = { kind = "group" name = "root" rect = [ 0 0 100 100 ]
      children = [ { kind = "button" name = "nextButton" rect = [ 0 0 60 20 ] text = "Other" } ] }
}

StringTable texts {
    entries = [ { key = "Hello" text = "Hello there" } ]
}

Dialog highlight {
    root = { kind = "group" name = "root"
      children = [
        { kind = "group" name = "glowGroup" children = [ { kind = "image" name = "glow" rect = [ 0 0 8 8 ] } ] }
        { kind = "image" name = "arrow" rect = [ 0 0 16 24 ] }
      ] }
}
