# The site of a hut: four logs to gather, delivered at a building point two cells north of it.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "integration/HutSite.rsc:model", ref "integration/HutSite.rsc:interact",
                     ref "integration/HutSite.rsc:storage", ref "integration/HutSite.rsc:build" ]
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
    ]
}

InteractDescription interact {
    pointList = ref "integration/HutSite.rsc:points"
}

StorageDescription storage {
    acceptedFlags = 0x400
    scaleByFootprint = false
    fillOnAdd = true
    capacity = 400
    initialGoods = [ ]
}

BuildDescription build {
    requirements = [ { count = 4 item = ref "economy/Logs.rsc" } ]
    work = 3
    multiPartNote = false
}
