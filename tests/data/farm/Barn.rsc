# A barn that takes any goods, its door two cells south of its origin.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "farm/Barn.rsc:model", ref "farm/Barn.rsc:interact", ref "farm/Barn.rsc:map", ref "farm/Barn.rsc:storage",
                     ref "farm/Barn.rsc:place" ]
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
    acceptedFlags = 0x3FFFF
    scaleByFootprint = true
    fillOnAdd = true
    capacity = 100
    initialGoods = [ ]
}

StorageLocationDescription place {
    acceptedFlags = 0
}
