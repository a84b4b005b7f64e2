# Lays a dirt road.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Transport.rsc"
    description = ref "Template/Building/DirtRoad.rsc"
    order = 10
}
