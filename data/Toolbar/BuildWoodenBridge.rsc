# Builds a wooden bridge.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Transport.rsc"
    description = ref "Template/Building/WoodenBridge.rsc"
    order = 30
}
