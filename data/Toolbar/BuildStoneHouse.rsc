# Places a stone house.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Homes.rsc"
    description = ref "Template/Building/StoneHouse.rsc"
    order = 20
}
