# Orders buildings taken down.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Removal.rsc"
    description = ref "Template/Order/Demolish.rsc"
    order = 30
}
