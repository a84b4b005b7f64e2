# Places a quarry.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Industry.rsc"
    description = ref "Template/Building/Quarry.rsc"
    order = 30
}
