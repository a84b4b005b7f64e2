# A work place of two workers.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "town/Workshop.rsc:model", ref "town/Workshop.rsc:interact", ref "town/Workshop.rsc:map",
                     ref "town/Workshop.rsc:work", ref "town/Workshop.rsc:jobs" ]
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
    profession = null
    second = null
}

WorkDescription jobs {
    maxWorkers = 2
    lowestCount = 1
    highestCount = 100
    scaleByArea = false
    areaPerWorker = 1
    panelFlag = false
}
