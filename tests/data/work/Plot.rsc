# A plot whose workers follow its area: five at most, one for every two cells.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "work/Plot.rsc:map", ref "work/Plot.rsc:jobs" ]
}

MapDescription map {
    cellType = 2
    layout = ""
    placeOnAttach = false
    staysOffGrid = true
    shownOnOverview = false
    mapColour = 4278190080
}

WorkDescription jobs {
    maxWorkers = 5
    lowestCount = 1
    highestCount = 5
    scaleByArea = true
    areaPerWorker = 2
    panelFlag = false
}
