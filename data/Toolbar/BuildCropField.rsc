# Lays out a crop field.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Farming.rsc"
    description = ref "Template/Building/CropField.rsc"
    order = 10
}
