# Places a woodcutter.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Industry.rsc"
    description = ref "Template/Building/Woodcutter.rsc"
    order = 20
}
