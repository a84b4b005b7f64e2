# A yard for timber: 100 space units a cell, its gate two cells south of its origin.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "work/Yard.rsc:model", ref "work/Yard.rsc:interact", ref "work/Yard.rsc:map", ref "work/Yard.rsc:storage",
                     ref "work/Yard.rsc:place" ]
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
    acceptedFlags = 0x400
    scaleByFootprint = true
    fillOnAdd = true
    capacity = 100
    initialGoods = [ ]
}

StorageLocationDescription place {
    acceptedFlags = 0
}
