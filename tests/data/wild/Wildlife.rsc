# The map's wildlife grid: grid cells of 8, sectors of 32, one deer herd a sector.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "wild/Wildlife.rsc:population" ]
}

PopulationDescription population {
    herdKind = ref "wild/DeerHerd.rsc"
}
