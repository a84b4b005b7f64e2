# A hunter's lodge: 3 x 3, two hunters, game within 12 cells, ready to kill after half a month of
# full staffing.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "wild/HuntLodge.rsc:machine", ref "wild/HuntLodge.rsc:model", ref "wild/HuntLodge.rsc:map",
                     ref "wild/HuntLodge.rsc:interact", ref "wild/HuntLodge.rsc:jobs", ref "wild/HuntLodge.rsc:place",
                     ref "wild/HuntLodge.rsc:hunt", ref "wild/HuntLodge.rsc:pickup", ref "wild/HuntLodge.rsc:icons",
                     ref "wild/HuntLodge.rsc:radius" ]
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
}

PointList door {
    points = [
        { name = "use" position = { x = 0 y = -2 z = 0 } yaw = 180 }
    ]
}

InteractDescription interact {
    pointList = ref "wild/HuntLodge.rsc:door"
}

WorkDescription jobs {
    maxWorkers = 2
}

WorkPlaceDescription place {
    profession = ref "wild/Trades.rsc:hunter"
}

AutoPickupDescription pickup {
    enabled = true
}

StatusIconDescription icons {
}

RadiusDescription radius {
    radius = 12
}

HuntDescription hunt {
    huntingTime = 0.5
}
