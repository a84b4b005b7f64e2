# Places a cottage.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Homes.rsc"
    description = ref "Template/Building/Cottage.rsc"
    order = 10
}
