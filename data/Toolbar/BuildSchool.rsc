# Places a school.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Services.rsc"
    description = ref "Template/Building/School.rsc"
    order = 40
}
