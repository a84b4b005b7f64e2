# Places a mill.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Food.rsc"
    description = ref "Template/Building/Mill.rsc"
    order = 50
}
