# Places a mine.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Industry.rsc"
    description = ref "Template/Building/Mine.rsc"
    order = 40
}
