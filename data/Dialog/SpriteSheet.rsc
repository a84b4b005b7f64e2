# The interface's shared sprites: the fade and cursor pictures, one icon per profession (named
# as the profession's name key), the event icons ("EventIcon<n>") and the toolbar's icons, all in
# "Dialog/SpriteSheet.png" (tools/icons/make_icons.py draws it; StatusIcons.rsc shares it).
SpriteSheet {
    material = ref "Dialog/SpriteSheet.rsc:material"
    width = 512  height = 512
    sprites = [
        { name = "White" w = 8 h = 8 }
        { name = "SaveLoadEmpty" x = 8 w = 96 h = 64 }
        { name = "Hourglass" x = 104 w = 32 h = 32 }
        { name = "Arrow" x = 136 w = 16 h = 24 }
        { name = "Hand" x = 152 w = 20 h = 24 }
        { name = "Move" x = 172 w = 24 h = 24 }
        { name = "Query" x = 196 w = 20 h = 24 }
        { name = "Place" x = 216 w = 24 h = 24 }
        { name = "Logo" x = 256 w = 256 h = 64 }
        { name = "Laborer" y = 64 w = 32 h = 32 }
        { name = "Builder" x = 32 y = 64 w = 32 h = 32 }
        { name = "Farmer" x = 64 y = 64 w = 32 h = 32 }
        { name = "Herder" x = 96 y = 64 w = 32 h = 32 }
        { name = "Gatherer" x = 128 y = 64 w = 32 h = 32 }
        { name = "Hunter" x = 160 y = 64 w = 32 h = 32 }
        { name = "Fisher" x = 192 y = 64 w = 32 h = 32 }
        { name = "Forester" x = 224 y = 64 w = 32 h = 32 }
        { name = "Herbalist" x = 256 y = 64 w = 32 h = 32 }
        { name = "Healer" x = 288 y = 64 w = 32 h = 32 }
        { name = "Teacher" x = 320 y = 64 w = 32 h = 32 }
        { name = "Preacher" x = 352 y = 64 w = 32 h = 32 }
        { name = "Innkeeper" x = 384 y = 64 w = 32 h = 32 }
        { name = "Vendor" x = 416 y = 64 w = 32 h = 32 }
        { name = "Trader" x = 448 y = 64 w = 32 h = 32 }
        { name = "Woodcutter" x = 480 y = 64 w = 32 h = 32 }
        { name = "Blacksmith" y = 96 w = 32 h = 32 }
        { name = "Tailor" x = 32 y = 96 w = 32 h = 32 }
        { name = "Miller" x = 64 y = 96 w = 32 h = 32 }
        { name = "Baker" x = 96 y = 96 w = 32 h = 32 }
        { name = "Brewer" x = 128 y = 96 w = 32 h = 32 }
        { name = "Quarrier" x = 160 y = 96 w = 32 h = 32 }
        { name = "Miner" x = 192 y = 96 w = 32 h = 32 }
        { name = "Child" x = 224 y = 96 w = 32 h = 32 }
        { name = "Pupil" x = 256 y = 96 w = 32 h = 32 }
        { name = "EventIcon0" y = 128 w = 32 h = 32 }
        { name = "EventIcon1" x = 32 y = 128 w = 32 h = 32 }
        { name = "EventIcon2" x = 64 y = 128 w = 32 h = 32 }
        { name = "EventIcon3" x = 96 y = 128 w = 32 h = 32 }
        { name = "EventIcon4" x = 128 y = 128 w = 32 h = 32 }
        { name = "EventIcon5" x = 160 y = 128 w = 32 h = 32 }
        { name = "EventIcon6" x = 192 y = 128 w = 32 h = 32 }
        { name = "EventIcon7" x = 224 y = 128 w = 32 h = 32 }
        { name = "EventIcon8" x = 256 y = 128 w = 32 h = 32 }
        { name = "EventIcon9" x = 288 y = 128 w = 32 h = 32 }
        { name = "EventIcon10" x = 320 y = 128 w = 32 h = 32 }
        { name = "EventIcon11" x = 352 y = 128 w = 32 h = 32 }
        { name = "EventIcon12" x = 384 y = 128 w = 32 h = 32 }
        { name = "EventIcon13" x = 416 y = 128 w = 32 h = 32 }
        { name = "EventIcon14" x = 448 y = 128 w = 32 h = 32 }
        { name = "EventIcon15" x = 480 y = 128 w = 32 h = 32 }
        { name = "Pause" y = 160 w = 32 h = 32 }
        { name = "Speed" x = 32 y = 160 w = 32 h = 32 }
        { name = "Build" x = 64 y = 160 w = 32 h = 32 }
        { name = "Roads" x = 96 y = 160 w = 32 h = 32 }
        { name = "Farms" x = 128 y = 160 w = 32 h = 32 }
        { name = "Tools" x = 160 y = 160 w = 32 h = 32 }
        { name = "Town" x = 192 y = 160 w = 32 h = 32 }
        { name = "Help" x = 224 y = 160 w = 32 h = 32 }
    ]
}
MaterialInstance material {
    material = ref "Material/UI/UIMaterial.rsc"
    textures = [ { name = "diffuse" path = "Dialog/SpriteSheet.png" } ]
}
