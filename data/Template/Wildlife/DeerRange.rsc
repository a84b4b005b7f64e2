# Where deer live on the map: one deer herd in every sector of 32 cells, on open and rough ground away from buildings.
# A start condition lists it among its entities without a position.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Wildlife/DeerRange.rsc:population" ]
}

PopulationDescription population {
    herdKind = ref "Template/Animal/DeerHerd.rsc"
}
