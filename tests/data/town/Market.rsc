# A market that serves houses within 30 cells.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "town/Market.rsc:model", ref "town/Market.rsc:interact", ref "town/Market.rsc:map",
                     ref "town/Market.rsc:storage", ref "town/Market.rsc:market", ref "town/Market.rsc:radius" ]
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

MarketLocationDescription market {
}

RadiusDescription radius {
    radius = 30
}
