# Calls orders off.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Removal.rsc"
    description = ref "Template/Order/Cancel.rsc"
    order = 40
}
