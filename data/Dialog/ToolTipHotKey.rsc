# The tooltip of a button with a hot key (the toolbar's): its text, then the key bound to it.
# "textToolTip" takes {0} the tooltip text and {1} the key; "textHotKey" the key alone.
Dialog {
    strings = ref "Dialog/StringTable.rsc:toolTips"
    root = { kind = "group" name = "root" layout = "column 2"
      padding = [ 4 4 3 3 ]
      controllers = [ { type = "HotKeyToolTipUI" config = null } ]
      children = [
        { kind = "text" name = "textToolTip" align = "left top"
              text = "{0}"
              controllers = [ ] }
        { kind = "text" name = "textHotKey" align = "left top"
              text = "@Key"
              controllers = [ ] }
      ] }
}
