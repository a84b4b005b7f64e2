# Where fox live on the map: one fox in every sector of 64 cells, on open and rough ground away from buildings.
# A start condition lists it among its entities without a position.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Wildlife/FoxRange.rsc:population" ]
}

PopulationDescription population {
    sectorSize = 64
    herdKind = ref "Template/Animal/FoxHerd.rsc"
}
