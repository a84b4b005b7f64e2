# Places a healer's house.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Services.rsc"
    description = ref "Template/Building/HealersHouse.rsc"
    order = 20
}
