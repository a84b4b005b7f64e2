# A help window with three topics; the first links to the second and to a topic that is not there.
Dialog {
    root = { kind = "group" name = "root" rect = [ 0 0 300 0 ] layout = "column 4"
      controllers = [ { type = "HelpUI" config = null } ]
      children = [
        { kind = "combo" name = "comboTopic" rect = [ 0 0 200 20 ] }
        { kind = "group" name = "pageArea" layout = "row 0"
          children = [
            { kind = "container" name = "pageView" rect = [ 0 0 200 40 ] layout = "column 0"
              children = [
                { kind = "document" name = "page" rect = [ 0 0 200 0 ] text = "" }
              ] }
            { kind = "scroll" name = "scrollPage" rect = [ 0 0 12 40 ] target = "pageView" }
          ] }
        { kind = "button" name = "buttonBack" rect = [ 0 0 60 20 ] text = "Back" tooltip = null }
        { kind = "button" name = "buttonForward" rect = [ 0 0 60 20 ] text = "Forward" tooltip = null }
      ] }
}

StringTable mill {
    entries = [
        { key = "Link" text = "mill" }
        { key = "Title" text = "Mills" }
        { key = "Page" text = "Grain goes to [link=bakery]the bakery[/link] and [link=nowhere]a lost page[/link].\nline\nline\nline\nline\nline\nline\nline\nline\nline\nline\nline\nend" }
    ]
}

StringTable bakery {
    entries = [
        { key = "Link" text = "bakery" }
        { key = "Title" text = "Bakeries" }
        { key = "Page" text = "Bread.\nline\nline\nline\nline\nline\nline\nline\nline\nline\nline\nline\nend" }
    ]
}

StringTable well {
    entries = [
        { key = "Link" text = "well" }
        { key = "Title" text = "Wells" }
        { key = "Page" text = "Water." }
    ]
}

ExternalList topics {
    resources = [ ref "Help.rsc:mill" ref "Help.rsc:bakery" ref "Help.rsc:well" ]
}
