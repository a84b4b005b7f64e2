# A sound entity of the land: nothing but itself.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ]
}
