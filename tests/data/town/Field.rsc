# A shaped footprint: "#" full cells, "_" open land, "." left unclaimed; placed when the area is cleared.
ComponentDescription {
    updateGroup = 3
    descriptions = [ ref "town/Field.rsc:map", ref "town/Field.rsc:zone" ]
}

MapDescription map {
    cellType = 3
    layout = "##.|#__|"
    placeOnAttach = false
    staysOffGrid = false
    shownOnOverview = false
    mapColour = 4278190080
}

ZoneDescription zone {
}
