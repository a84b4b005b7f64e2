# A store for food only.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "town/Granary.rsc:model", ref "town/Granary.rsc:interact", ref "town/Granary.rsc:map",
                     ref "town/Granary.rsc:storage", ref "town/Granary.rsc:place" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

InteractDescription interact {
    pointList = ref "town/Points.rsc"
}

MapDescription map {
    cellType = 5
    layout = ""
    placeOnAttach = true
    staysOffGrid = false
    shownOnOverview = false
    mapColour = 4278190080
}

StorageDescription storage {
    acceptedFlags = 32
    scaleByFootprint = false
    fillOnAdd = true
    capacity = 100
    initialGoods = [ ]
}

StorageLocationDescription place {
    acceptedFlags = 32
}
