# A hunters' lodge whose hunters carry their own game home first.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "work/Lodge.rsc:model", ref "work/Lodge.rsc:interact", ref "work/Lodge.rsc:map",
                     ref "work/Lodge.rsc:jobs", ref "work/Lodge.rsc:own" ]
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

WorkDescription jobs {
    maxWorkers = 3
}

AutoPickupDescription own {
    enabled = true
}
