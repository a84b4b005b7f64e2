# A removal order that takes roads away and leaves a mark where a planned road was.
ComponentDescription {
    descriptions = [ ref "tools/RoadsWithMarker.rsc:create" ]
}

CreateRemovalDescription create {
    marker = ref "work/Timber.rsc"
    roads = true
}
