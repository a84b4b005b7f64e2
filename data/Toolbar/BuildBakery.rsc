# Places a bakery.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Food.rsc"
    description = ref "Template/Building/Bakery.rsc"
    order = 60
}
