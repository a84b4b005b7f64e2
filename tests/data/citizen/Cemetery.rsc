# A fenced cemetery; its gate is its first part.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "citizen/Cemetery.rsc:map", ref "citizen/Cemetery.rsc:multi", ref "citizen/Cemetery.rsc:cemetery",
                     ref "citizen/Cemetery.rsc:interact" ]
}

MapDescription map {
    cellType = 5
    layout = ""
    placeOnAttach = false
    staysOffGrid = true
    shownOnOverview = false
    mapColour = 4278190080
}

InteractDescription interact {
    pointList = ref "town/Points.rsc"
}

MultiObjectDescription multi {
}

CemeteryDescription cemetery {
    tombstoneTemplate = ref "citizen/Grave.rsc"
}

# The gate: a footprint of its own.
ComponentDescription gate {
    updateGroup = 6
    descriptions = [ ref "citizen/Cemetery.rsc:map" ]
}
