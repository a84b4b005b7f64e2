# The 2 x 2 site of Site.rsc shown in four stages, damage wearing it no lower than the third.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "work/StagedSite.rsc:machine", ref "work/StagedSite.rsc:model", ref "work/StagedSite.rsc:map",
                     ref "work/StagedSite.rsc:storage", ref "work/StagedSite.rsc:jobs", ref "work/StagedSite.rsc:build",
                     ref "work/StagedSite.rsc:destroy" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null, null, null, null ] } ]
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
    lowestDamageMesh = 2
}
