# A work place that counts its first-worker and last-worker events.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "town/CountedWorkshop.rsc:model", ref "town/CountedWorkshop.rsc:interact", ref "town/CountedWorkshop.rsc:map",
                     ref "town/CountedWorkshop.rsc:work", ref "town/CountedWorkshop.rsc:jobs", ref "town/CountedWorkshop.rsc:counter" ]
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

EventCounterDescription counter {
}
