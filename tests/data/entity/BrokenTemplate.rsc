ComponentDescription {
    updateGroup = 1
    descriptons = [ ]
}
