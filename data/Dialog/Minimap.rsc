# The minimap in the lower right corner, opened when a game starts: the ground's overview picture,
# the buildings' footprints over it (press it to look there) and the outline of what the camera
# sees. Square, so that both axes share one scale.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ -8 -60 140 140 ] align = "right bottom" layout = "free"
      padding = [ 0 0 0 0 ]
      controllers = [ { type = "MapUI" config = null } ]
      children = [
        { kind = "image" name = "imageMap" rect = [ 0 0 140 140 ]
              text = "" }
        { kind = "image" name = "imageOverlay" rect = [ 0 0 140 140 ]
              text = "" }
        { kind = "FrustumOutlineDescription" name = "frustumOutline" rect = [ 0 0 140 140 ]
              text = "" color = 0xFFFFFFFF
              controllers = [ ]
              children = [ ]
              lineSheet = ref "Dialog/SpriteSheet.rsc" lineSprite = "White" width = 140 height = 140 }
      ] }
}
