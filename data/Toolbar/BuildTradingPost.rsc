# Places a trading post.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Storage.rsc"
    description = ref "Template/Building/TradingPost.rsc"
    order = 40
}
