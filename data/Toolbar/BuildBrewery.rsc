# Places a brewery.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Industry.rsc"
    description = ref "Template/Building/Brewery.rsc"
    order = 70
}
