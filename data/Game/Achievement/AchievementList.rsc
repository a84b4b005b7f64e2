# The achievements; the first ones come with the front end.
ExternalList {
}
