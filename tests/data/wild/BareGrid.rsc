# A wildlife grid without herds that rescans its capacities as it goes.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "wild/BareGrid.rsc:population" ]
}

PopulationDescription population {
    rescan = true
}
