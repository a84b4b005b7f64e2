# Windows for the tests of the look every window shares: a panel with the kinds of controls, a
# window that lies over it, one flagged plain and one placed by a wide padding.
Dialog {
    root = { kind = "group" name = "root" rect = [ 10 10 200 0 ] align = "left top" layout = "column 4"
      padding = [ 8 8 8 8 ]
      children = [
        { kind = "text" name = "textName" text = "Millbrook" }
        { kind = "button" name = "buttonOk" id = 1 rect = [ 0 0 120 28 ] text = "OK" hotkey = -1 tooltip = null }
        { kind = "button" name = "buttonTip" id = 2 rect = [ 0 0 120 20 ] text = "Town" tooltipText = "Opens the town" hotkey = -1 tooltip = null }
        { kind = "check" name = "checkSound" id = 3 text = "Sound" checked = false tooltip = null }
        { kind = "progress" name = "progressStock" rect = [ 0 0 160 18 ] text = "Stored {0}" color = 0xFFFFFFFF maximum = 1 }
        { kind = "slider" name = "sliderVolume" rect = [ 0 0 160 18 ] text = "{0}" minimum = 0 maximum = 100 value = 40 tooltip = null }
      ] }
}

# Lies over the first window's name.
Dialog front {
    root = { kind = "group" name = "root" rect = [ 4 4 212 0 ] align = "left top" layout = "column 4"
      padding = [ 6 6 6 6 ]
      children = [
        { kind = "button" name = "buttonFront" id = 5 rect = [ 0 0 200 40 ] text = "Front" hotkey = -1 tooltip = null }
      ] }
}

# A layer, not a window: no panel.
Dialog plain {
    root = { kind = "group" name = "root" rect = [ 300 10 80 0 ] align = "left top" flags = 0x20000000
      children = [ { kind = "text" name = "textPlain" text = "Layer" } ] }
}

# Placed by a padding far wider than a frame: its panel keeps to the content.
Dialog placed {
    root = { kind = "group" name = "root" align = "left top" padding = [ 300 4 4 200 ]
      children = [ { kind = "button" name = "buttonPlaced" id = 9 rect = [ 0 0 40 40 ] text = "" hotkey = -1 tooltip = null } ] }
}

# A text of fixed width too long for one line, a text under it, and a list that fits its view.
Dialog wrapped {
    root = { kind = "group" name = "root" rect = [ 10 10 200 0 ] align = "left top" layout = "column 4"
      padding = [ 8 8 8 8 ]
      children = [
        { kind = "text" name = "textLong" rect = [ 0 0 120 0 ] text = "Three families have cleared a patch of meadow by the river" }
        { kind = "text" name = "textBelow" text = "Below" }
        { kind = "group" name = "listView" layout = "row 0"
          children = [
            { kind = "container" name = "listArea" rect = [ 0 0 100 60 ] layout = "column 0"
              children = [ { kind = "text" name = "textRow" text = "One row" } ] }
            { kind = "scroll" name = "scrollList" rect = [ 0 0 12 60 ] target = "listArea" }
          ] }
        ] }
}

# A line of a set height that shows a picture taller than itself beside its words.
Dialog labelled {
    root = { kind = "group" name = "root" rect = [ 10 10 200 0 ] align = "left top" layout = "column 4"
      padding = [ 4 4 4 4 ]
      children = [
        { kind = "label" name = "labelGoods" rect = [ 0 0 120 16 ] text = "Wool coat" tooltip = null }
        { kind = "text" name = "textNext" text = "Next row" }
      ] }
}

# Boxes one under another: the first one's open list lies over the others.
Dialog combos {
    root = { kind = "group" name = "root" rect = [ 10 10 200 0 ] align = "left top" layout = "column 4"
      padding = [ 8 8 8 8 ]
      children = [
        { kind = "combo" name = "comboLand" rect = [ 0 0 160 24 ] items = [ "Meadows" "Hills" "Marsh" "Heath" ] }
        { kind = "combo" name = "comboSize" rect = [ 0 0 160 24 ] items = [ "Small" "Large" ] }
        { kind = "combo" name = "comboClimate" rect = [ 0 0 160 24 ] items = [ "Mild" "Cold" ] }
        { kind = "combo" name = "comboStart" rect = [ 0 0 160 24 ] items = [ "River" "Forest" ] }
      ] }
}

# A number box with its step buttons, as the trade window has them.
Dialog spinners {
    root = { kind = "group" name = "root" rect = [ 10 10 200 0 ] align = "left top" layout = "column 4"
      padding = [ 8 8 8 8 ]
      children = [
        { kind = "spinner" name = "spinnerKeep" rect = [ 0 0 70 16 ] text = ""
          minimum = 0 maximum = 100 step = 1 value = 20 tooltip = null }
      ] }
}
