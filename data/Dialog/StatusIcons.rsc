# The icons shown above citizens and buildings, in the order of their status bits: a citizen's
# 0 no home, 1 starving, 2 freezing, 3 no workplace, 4 no tool, 5 sick, 6 and 7 an errand found no
# supplier; a building's 8 site paused and the rest for workplaces and stores. They are drawn in
# row y = 256 of the interface's sheet picture, "Dialog/SpriteSheet.png".
SpriteSheet {
    material = ref "Dialog/SpriteSheet.rsc:material"
    width = 512  height = 512
    sprites = [
        { name = "NoHome" x = 0 y = 256 w = 32 h = 32 }
        { name = "Starving" x = 32 y = 256 w = 32 h = 32 }
        { name = "Freezing" x = 64 y = 256 w = 32 h = 32 }
        { name = "NoWorkplace" x = 96 y = 256 w = 32 h = 32 }
        { name = "NoTool" x = 128 y = 256 w = 32 h = 32 }
        { name = "Sick" x = 160 y = 256 w = 32 h = 32 }
        { name = "NoSupplier" x = 192 y = 256 w = 32 h = 32 }
        { name = "NoSupplierB" x = 224 y = 256 w = 32 h = 32 }
        { name = "SitePaused" x = 256 y = 256 w = 32 h = 32 }
        { name = "NoWorkers" x = 288 y = 256 w = 32 h = 32 }
        { name = "NoMaterials" x = 320 y = 256 w = 32 h = 32 }
        { name = "Full" x = 352 y = 256 w = 32 h = 32 }
        { name = "Unused12" x = 384 y = 256 w = 32 h = 32 }
        { name = "Unused13" x = 416 y = 256 w = 32 h = 32 }
        { name = "Unused14" x = 448 y = 256 w = 32 h = 32 }
        { name = "Unused15" x = 480 y = 256 w = 32 h = 32 }
    ]
}
