# Shows the ways to work.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Transport.rsc"
    description = ref "Template/Order/Routes.rsc"
    order = 50
}
