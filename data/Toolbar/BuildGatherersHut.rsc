# Places a gatherer's hut.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Food.rsc"
    description = ref "Template/Building/GatherersHut.rsc"
    order = 10
}
