# A grave.
ComponentDescription {
    updateGroup = 3
    descriptions = [ ref "citizen/Grave.rsc:model", ref "citizen/Grave.rsc:map", ref "citizen/Grave.rsc:tombstone" ]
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
    placeOnAttach = false
    staysOffGrid = true
    shownOnOverview = false
    mapColour = 4278190080
}

TombstoneDescription tombstone {
    lifetimeMonths = 360
    lifetimeSpreadMonths = 24
}
