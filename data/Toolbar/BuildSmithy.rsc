# Places a smithy.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Industry.rsc"
    description = ref "Template/Building/Smithy.rsc"
    order = 50
}
