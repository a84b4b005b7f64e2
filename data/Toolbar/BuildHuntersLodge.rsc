# Places a hunter's lodge.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Food.rsc"
    description = ref "Template/Building/HuntersLodge.rsc"
    order = 20
}
