# A yard of logs, two cells square, its gate two cells south of its centre. Its machine lists it
# with the town's storages once it stands.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "integration/LogYard.rsc:machine", ref "integration/LogYard.rsc:model", ref "integration/LogYard.rsc:interact",
                     ref "integration/LogYard.rsc:storage", ref "integration/LogYard.rsc:place" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

PointList gate {
    points = [
        { name = "use" position = { x = 0 y = -2 z = 0 } yaw = 180 }
    ]
}

InteractDescription interact {
    pointList = ref "integration/LogYard.rsc:gate"
}

StorageDescription storage {
    acceptedFlags = 0x400
    scaleByFootprint = false
    fillOnAdd = true
    capacity = 400
    initialGoods = [ { amount = 20 itemType = ref "economy/Logs.rsc" } ]
}

StorageLocationDescription place {
    acceptedFlags = 0
}
