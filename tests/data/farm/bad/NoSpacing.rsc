# Trees with no room between them.
OrchardDescription {
    columnSpacing = 0
}
