# Marks ground to be cleared.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Removal.rsc"
    description = ref "Template/Order/Clearing.rsc"
    order = 10
}
