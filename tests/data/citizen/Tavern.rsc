# An amenity of kind 1 that serves food to its visitors.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "citizen/Tavern.rsc:map", ref "citizen/Tavern.rsc:storage", ref "citizen/Tavern.rsc:happiness",
                     ref "citizen/Tavern.rsc:radius" ]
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
    acceptedFlags = 96
    scaleByFootprint = false
    fillOnAdd = true
    capacity = 40
    initialGoods = [ ]
}

HappinessDescription happiness {
    kind = 1
    needsWorkers = true
    needsGoods = true
    goodsMask = 32
    visitRadius = 2
}

RadiusDescription radius {
    radius = 3
}

# A nuisance: any kind above 5 writes counter 5.
ComponentDescription nuisance {
    updateGroup = 2
    descriptions = [ ref "citizen/Tavern.rsc:map", ref "citizen/Tavern.rsc:smell", ref "citizen/Tavern.rsc:radius" ]
}

HappinessDescription smell {
    kind = 9
    needsWorkers = true
    needsGoods = true
    goodsMask = 32
    visitRadius = 0
}
