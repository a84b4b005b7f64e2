# A market stall on a real map: a fifth of its room for food, a quarter for fuel, two vendors.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "integration/Stall.rsc:model", ref "integration/Stall.rsc:interact", ref "integration/Stall.rsc:storage",
                     ref "integration/Stall.rsc:location", ref "integration/Stall.rsc:jobs", ref "integration/Stall.rsc:place",
                     ref "integration/Stall.rsc:market" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "integration/Looks.rsc:workshop" ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

InteractDescription interact {
    pointList = ref "work/Door.rsc"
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
