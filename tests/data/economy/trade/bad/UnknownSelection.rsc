# A selection whose category is none the lists know.
SelectDescription {
    nameKey = "Goat"
    category = 5
}
