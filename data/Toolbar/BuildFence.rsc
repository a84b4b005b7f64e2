# Fences an area in.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Farming.rsc"
    description = ref "Template/Building/Fence.rsc"
    order = 40
}
