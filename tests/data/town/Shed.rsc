# A building with a footprint but no interaction points (bad content for the town queries).
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "town/Shed.rsc:map", ref "town/Shed.rsc:healer", ref "town/Shed.rsc:work" ]
}

MapDescription map {
    cellType = 5
    layout = ""
    placeOnAttach = true
    staysOffGrid = false
    shownOnOverview = false
    mapColour = 4278190080
}

HealerDescription healer {
}

WorkPlaceDescription work {
}
