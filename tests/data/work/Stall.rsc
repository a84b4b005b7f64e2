# A market stall for two vendors: a fifth of its room for food, a quarter for fuel.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "work/Stall.rsc:model", ref "work/Stall.rsc:interact", ref "work/Stall.rsc:map",
                     ref "work/Stall.rsc:storage", ref "work/Stall.rsc:location", ref "work/Stall.rsc:jobs",
                     ref "work/Stall.rsc:place", ref "work/Stall.rsc:market" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

InteractDescription interact {
    pointList = ref "work/Door.rsc"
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

WorkDescription jobs {
    maxWorkers = 2
}

WorkPlaceDescription place {
    profession = null
    second = null
}

MarketDescription market {
    fillThreshold = 0.9
    shares = [ { categoryMask = 0x20 share = 0.2 } { categoryMask = 0x40 share = 0.25 } ]
}
