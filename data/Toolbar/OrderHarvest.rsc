# Marks trees and rocks to be felled and broken.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Removal.rsc"
    description = ref "Template/Order/Harvest.rsc"
    order = 20
}
