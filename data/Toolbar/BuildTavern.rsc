# Places a tavern.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Services.rsc"
    description = ref "Template/Building/Tavern.rsc"
    order = 60
}
