# The tutorial's pointer: a glowing frame around an element and an arrow beside it, or the arrow
# alone above a building. The window covers the screen; its group is placed by padding.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" align = "left top"
      children = [
        { kind = "group" name = "glowGroup" align = "left top"
          children = [ { kind = "image" name = "glow" rect = [ 0 0 32 32 ] sprite = "White" color = 0x80FFE040 } ] }
        { kind = "image" name = "arrow" rect = [ 0 0 16 24 ] align = "left top" sprite = "Arrow" }
      ] }
}
