# Places a chapel.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Services.rsc"
    description = ref "Template/Building/Chapel.rsc"
    order = 50
}
