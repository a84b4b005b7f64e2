# Lays out a stockyard.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Storage.rsc"
    description = ref "Template/Building/Stockyard.rsc"
    order = 20
}
