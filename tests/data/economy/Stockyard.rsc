# A stockyard: 100 units a cell of logs, stone, iron, firewood and coal. Open on every side: no
# doors, carriers walk to its rim.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "economy/Stockyard.rsc:model", ref "economy/Stockyard.rsc:map",
                     ref "economy/Stockyard.rsc:storage", ref "economy/Stockyard.rsc:place" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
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

StorageDescription storage {
    acceptedFlags = 0x1D80
    scaleByFootprint = true
    fillOnAdd = true
    capacity = 100
    initialGoods = [ ]
}

StorageLocationDescription place {
    acceptedFlags = 0
}
