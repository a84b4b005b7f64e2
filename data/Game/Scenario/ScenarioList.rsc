# The prepared scenarios; the first ones come with the front end.
ExternalList {
}
