# A starting building: a model and a footprint that the map takes.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "citizen/Hut.rsc:model", ref "citizen/Hut.rsc:map" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

MapDescription map {
    cellType = 5
    layout = ""
    placeOnAttach = true
    staysOffGrid = false
    shownOnOverview = false
    mapColour = 4278190080
}
