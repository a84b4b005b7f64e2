# A home of two households of three, with a larder and a probe that records entity events.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "citizen/Home.rsc:model", ref "citizen/Home.rsc:interact", ref "citizen/Home.rsc:map",
                     ref "citizen/Home.rsc:residence", ref "citizen/Home.rsc:storage", ref "citizen/Home.rsc:probe",
                     ref "citizen/Home.rsc:work" ]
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

ResidenceDescription residence {
    householdCount = 2
    personsPerHousehold = 3
    warmEnoughTemperature = 40
    warmthPerFuel = 300
}

StorageDescription storage {
    acceptedFlags = 96
    scaleByFootprint = false
    fillOnAdd = true
    capacity = 40
    initialGoods = [ ]
}

EventProbeDescription probe {
}

WorkDescription work {
    maxWorkers = 1 lowestCount = 1 highestCount = 1 scaleByArea = false areaPerWorker = 1 panelFlag = false
}

# A household count beyond any house.
ResidenceDescription tooMany {
    householdCount = 100000
    personsPerHousehold = 3
    warmEnoughTemperature = 40
    warmthPerFuel = 300
}
