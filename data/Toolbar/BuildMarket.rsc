# Places a market.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Storage.rsc"
    description = ref "Template/Building/Market.rsc"
    order = 30
}
