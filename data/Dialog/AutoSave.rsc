# The autosave indicator in the top right corner: a turning save picture and an hourglass while a
# save is written.
Dialog {
    sheet = ref "Dialog/SpriteSheet.rsc"
    root = { kind = "group" name = "root" rect = [ -8 8 80 40 ] align = "right top" layout = "row 6"
      padding = [ 4 4 4 4 ]
      children = [
        { kind = "image" name = "savingImage" rect = [ 0 0 32 32 ]
              text = "" sprite = "SaveLoadEmpty" }
        { kind = "image" name = "animatedImage" rect = [ 0 0 32 32 ]
              text = "" sprite = "Hourglass" }
      ] }
}
