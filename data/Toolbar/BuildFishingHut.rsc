# Places a fishing hut.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Food.rsc"
    description = ref "Template/Building/FishingHut.rsc"
    order = 30
}
