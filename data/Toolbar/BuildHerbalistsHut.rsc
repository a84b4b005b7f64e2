# Places a herbalist's hut.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Services.rsc"
    description = ref "Template/Building/HerbalistsHut.rsc"
    order = 10
}
