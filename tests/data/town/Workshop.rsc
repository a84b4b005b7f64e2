# A work place of two workers.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "town/Workshop.rsc:model", ref "town/Workshop.rsc:interact", ref "town/Workshop.rsc:map",
                     ref "town/Workshop.rsc:work" ]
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

WorkPlaceDescription work {
    workerSlots = 2
}
