# A 2 x 2 building site that needs 60 timber and 10 steps of work, and can be taken down.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "work/Site.rsc:machine", ref "work/Site.rsc:model", ref "work/Site.rsc:map",
                     ref "work/Site.rsc:storage", ref "work/Site.rsc:jobs", ref "work/Site.rsc:build",
                     ref "work/Site.rsc:destroy" ]
}

StateMachineDescription machine {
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
    placeOnAttach = true
    staysOffGrid = false
    shownOnOverview = false
    mapColour = 4278190080
}

StorageDescription storage {
    acceptedFlags = 0x400
    scaleByFootprint = false
    fillOnAdd = false
    capacity = 1000
    initialGoods = [ ]
}

WorkDescription jobs {
    maxWorkers = 4
    lowestCount = 1
    highestCount = 100
    scaleByArea = false
    areaPerWorker = 1
    panelFlag = false
}

BuildDescription build {
    requirements = [ { count = 60 item = ref "work/Timber.rsc" } ]
    work = 10
    multiPartNote = false
}

DestroyDescription destroy {
    defaultReplacement = null
    damagedMaterialSet = 1
    ruinDecalKind = 1
    lowestDamageMesh = 0
}
