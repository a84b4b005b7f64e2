# A 4 x 4 log yard placed as a site: it costs nothing, takes in the log piles lying on its ground
# while that is cleared, and once standing holds 10 units of room a cell.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "integration/Yard.rsc:machine", ref "integration/Yard.rsc:map",
                     ref "integration/Yard.rsc:storage", ref "integration/Yard.rsc:jobs",
                     ref "integration/Yard.rsc:absorb", ref "integration/Yard.rsc:clear",
                     ref "integration/Yard.rsc:build" ]
}

StateMachineDescription machine {
}

# The yard claims its cells once its ground is clear, so the pile stays the cell's own until then.
MapDescription map {
    cellType = 3
}

StorageDescription storage {
    acceptedFlags = 0x400
    scaleByFootprint = true
    fillOnAdd = true
    capacity = 10
}

WorkDescription jobs {
    maxWorkers = 1
}

AbsorbResourceDescription absorb {
}

ClearAreaDescription clear {
}

BuildDescription build {
    requirements = [ ]
    work = 0
}
