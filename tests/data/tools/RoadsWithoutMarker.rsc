# A removal order that takes roads away but names no mark to leave on them.
ComponentDescription {
    descriptions = [ ref "tools/RoadsWithoutMarker.rsc:create" ]
}

CreateRemovalDescription create {
    roads = true
}
