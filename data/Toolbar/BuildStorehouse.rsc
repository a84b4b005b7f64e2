# Places a storehouse.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Storage.rsc"
    description = ref "Template/Building/Storehouse.rsc"
    order = 10
}
