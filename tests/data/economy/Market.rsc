# A market: stalls stocked from storage, households take from them.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "economy/Market.rsc:model", ref "economy/Market.rsc:interact", ref "economy/Market.rsc:map",
                     ref "economy/Market.rsc:storage", ref "economy/Market.rsc:location", ref "economy/Market.rsc:market" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

InteractDescription interact {
    pointList = ref "economy/Door.rsc"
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
    acceptedFlags = 0x26260
    scaleByFootprint = false
    fillOnAdd = true
    capacity = 100
    initialGoods = [ ]
}
MarketLocationDescription location {
}

MarketDescription market {
    fillThreshold = 0.9
    shares = [ { categoryMask = 0x20 share = 0.6 } { categoryMask = 0x40 share = 0.3 } ]
}
