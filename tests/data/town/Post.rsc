# One fence post: a footprint of one cell and a door point.
ComponentDescription {
    updateGroup = 3
    descriptions = [ ref "town/Post.rsc:model", ref "town/Post.rsc:interact", ref "town/Post.rsc:map" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

InteractDescription interact {
    pointList = ref "town/TwoDoors.rsc"
}

MapDescription map {
    cellType = 5
    layout = ""
    placeOnAttach = false
    staysOffGrid = false
    shownOnOverview = true
    mapColour = 4294901760
}
