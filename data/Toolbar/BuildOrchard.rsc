# Lays out an orchard.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Farming.rsc"
    description = ref "Template/Building/Orchard.rsc"
    order = 20
}
