# Lays a paved road.
Toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    entryType = 1
    parent = ref "Toolbar/Transport.rsc"
    description = ref "Template/Building/PavedRoad.rsc"
    order = 20
}
