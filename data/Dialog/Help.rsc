# The help window, opened from the toolbar's help button: "comboTopic" picks a topic, "page" shows
# its page in "pageView" (scrolled by "scrollPage"), and a link on the page opens the topic it
# names; "buttonBack" and "buttonForward" step through the topics seen, each where it was left.
# The window finds the first combo, scroll, document and container in it, so it holds one of each.
Dialog {
    strings = ref "Dialog/Help.rsc:texts"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 480 0 ] align = "center" layout = "column 4"
      padding = [ 6 6 6 6 ] sprite = "White" color = 0xE0302A24
      controllers = [ { type = "ToolUI" config = null } { type = "HelpUI" config = null } ]
      children = [
        { kind = "group" name = "borderTitle" rect = [ 0 0 468 22 ] layout = "row 4"
              padding = [ 4 2 2 2 ] text = "" sprite = "White" color = 0xFF6B5A44
              children = [
                { kind = "text" name = "labelTitle" rect = [ 0 0 416 18 ] align = "left middle" text = "@Title" controllers = [ ] }
                { kind = "button" name = "buttonClose" rect = [ 0 0 40 18 ] text = "x" hotkey = 8 tooltip = null }
              ] }
        { kind = "group" name = "lineTopic" layout = "row 6" text = ""
              children = [
                { kind = "combo" name = "comboTopic" rect = [ 0 0 260 20 ] text = "" items = [ ] }
                { kind = "button" name = "buttonBack" rect = [ 0 0 96 20 ] text = "@Back" tooltip = null }
                { kind = "button" name = "buttonForward" rect = [ 0 0 96 20 ] text = "@Forward" tooltip = null }
              ] }
        { kind = "group" name = "pageArea" layout = "row 4" text = ""
              children = [
                { kind = "container" name = "pageView" rect = [ 0 0 452 150 ] layout = "column 0"
                  children = [
                    { kind = "document" name = "page" rect = [ 0 0 448 0 ] text = "" }
                  ] }
                { kind = "scroll" name = "scrollPage" rect = [ 0 0 12 150 ] target = "pageView" }
              ] }
      ] }
}

StringTable texts {
    entries = [
        { key = "Title" text = "Help" }
        { key = "Back" text = "< Back" }
        { key = "Forward" text = "Forward >" }
    ]
}
