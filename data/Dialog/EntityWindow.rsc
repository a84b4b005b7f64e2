# The window of one entity: a title bar to drag it by (pin, centre, close) over the pages the
# window turns to as the entity changes: 0 the entity itself, 2 its construction site, 3 its
# removal or damage, 4 an alternative view of a finished building. The template's window
# description fills the empty slots with its panels.
Dialog {
    strings = ref "Dialog/EntityText.rsc:frame"
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ 0 0 312 0 ] layout = "column 2"
      padding = [ 4 4 4 4 ] sprite = "White" color = 0xE0302A24
      controllers = [ { type = "ToolUI" config = null } { type = "EntityUI" config = null } ]
      children = [
        { kind = "group" name = "borderTitle" rect = [ 0 0 304 22 ] layout = "row 4"
              padding = [ 2 2 2 2 ] text = "" sprite = "White" color = 0xFF6B5A44
              children = [
                { kind = "check" name = "checkPin" rect = [ 0 0 18 18 ] text = "" tooltipText = "@Pin"
                  tooltip = null }
                { kind = "text" name = "labelTitle" rect = [ 0 0 218 18 ] text = "" table = null }
                { kind = "button" name = "buttonCenter" rect = [ 0 0 18 18 ] text = "+" tooltipText = "@Center"
                  tooltip = null }
                { kind = "button" name = "buttonClose" rect = [ 0 0 18 18 ] text = "x" hotkey = 8 tooltip = null }
              ] }
        { kind = "page" name = "pages" text = "" active = 0
              children = [
                { kind = "group" name = "slotMain" layout = "column 2" text = "" }
                { kind = "group" name = "slotSpare" layout = "column 2" text = "" }
                { kind = "group" name = "slotSite" layout = "column 2" text = "" }
                { kind = "group" name = "slotRemoval" layout = "column 2" text = "" }
                { kind = "group" name = "slotAlternative" layout = "column 2" text = "" }
              ] }
        { kind = "group" name = "slotFooter" layout = "column 2" text = "" }
      ] }
}
