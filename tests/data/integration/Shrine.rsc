# A shrine that costs nothing and no work: the site stands at once, then a keeper's work place,
# its service and its good mood all open together, and close together when it is taken down.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "integration/Shrine.rsc:machine", ref "integration/Shrine.rsc:model",
                     ref "integration/Shrine.rsc:interact", ref "integration/Shrine.rsc:storage",
                     ref "integration/Shrine.rsc:jobs", ref "integration/Shrine.rsc:build",
                     ref "integration/Shrine.rsc:place", ref "integration/Shrine.rsc:attendance",
                     ref "integration/Shrine.rsc:mood" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

PointList points {
    points = [
        { name = "build" position = { x = 0 y = 2 z = 0 } yaw = 0 }
        { name = "use" position = { x = 0 y = -2 z = 0 } yaw = 180 }
    ]
}

InteractDescription interact {
    pointList = ref "integration/Shrine.rsc:points"
}

StorageDescription storage {
    acceptedFlags = 0
    scaleByFootprint = false
    fillOnAdd = true
    capacity = 0
    initialGoods = [ ]
}

WorkDescription jobs {
    maxWorkers = 1
    lowestCount = 1
    highestCount = 1
    scaleByArea = false
    areaPerWorker = 1
    panelFlag = false
}

BuildDescription build {
    requirements = [ ]
    work = 0
    multiPartNote = false
}

WorkPlaceDescription place {
    profession = ref "integration/Shrine.rsc:keeper"
    second = null
}

AttendanceDescription attendance {
    capacity = 4
}

HappinessDescription mood {
    kind = 5
    needsWorkers = false
    needsGoods = false
    goodsMask = 0
    visitRadius = 6
}

Profession keeper {
    stringTable = null  spriteSheet = null
    nameKey = "Keeper"  tooltipKey = ""  thirdKey = ""
    sortOrder = 2  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}
