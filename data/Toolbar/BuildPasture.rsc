# Lays out a pasture.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Farming.rsc"
    description = ref "Template/Building/Pasture.rsc"
    order = 30
}
