# Builds a stone bridge.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Transport.rsc"
    description = ref "Template/Building/StoneBridge.rsc"
    order = 40
}
