HerdDescription {
    largestSize = 3
    smallestSize = 5
}
