# The climates of the new-game dialog, in its order. Temperate is second: the dialog starts on
# the second entry.
ExternalList {
    resources = [
        ref "Game/Climate/Northern.rsc"
        ref "Game/Climate/Temperate.rsc"
        ref "Game/Climate/Southern.rsc"
    ]
}
