# The start-up list with nothing on it: the loop chain runs without the front end's lists.
ExternalList {
}
