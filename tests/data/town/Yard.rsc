# A storage yard that takes every kind of goods.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "town/Yard.rsc:model", ref "town/Yard.rsc:interact", ref "town/Yard.rsc:map",
                     ref "town/Yard.rsc:storage", ref "town/Yard.rsc:place" ]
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
    acceptedFlags = 1048575
    scaleByFootprint = false
    fillOnAdd = true
    capacity = 100
    initialGoods = [ ]
}

StorageLocationDescription place {
    acceptedFlags = 0
}
