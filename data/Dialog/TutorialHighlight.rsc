# The tutorial's pointer: a bright frame around an element, which leaves the element itself as it
# is, and an arrow beside it, or the arrow alone above a building. The window covers the screen and shows no panel of its own; each group
# is placed by its padding, and the arrow turns toward what it points at.
Dialog {
    sheet = ref "Dialog/TutorialPointer.rsc"
    root = { kind = "group" name = "root" align = "left top" flags = 0x20000000
      children = [
        { kind = "group" name = "glowGroup" align = "left top"
          children = [ { kind = "image" name = "glow" rect = [ 0 0 32 32 ] sprite = "White" color = 0x00FFFFFF
                         children = [ { kind = "border" name = "glowFrame" color = 0xFFFFD040 thickness = 2 } ] } ] }
        { kind = "group" name = "arrowGroup" align = "left top"
          children = [ { kind = "image" name = "arrow" align = "left top" sprite = "Arrow" } ] }
      ] }
}
