# A work place that keeps a tally of what its workers bring in.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "town/Lodge.rsc:tally" ]
}

TrackerDescription tally {
}
