# A forester's lodge: 3 x 3, two foresters planting saplings and felling grown trees within
# 5 cells.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "wild/ForesterLodge.rsc:machine", ref "wild/ForesterLodge.rsc:model", ref "wild/ForesterLodge.rsc:map",
                     ref "wild/ForesterLodge.rsc:interact", ref "wild/ForesterLodge.rsc:jobs", ref "wild/ForesterLodge.rsc:place",
                     ref "wild/ForesterLodge.rsc:forester", ref "wild/ForesterLodge.rsc:pickup", ref "wild/ForesterLodge.rsc:icons",
                     ref "wild/ForesterLodge.rsc:radius" ]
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
    pointList = ref "wild/ForesterLodge.rsc:door"
}

WorkDescription jobs {
    maxWorkers = 2
}

WorkPlaceDescription place {
    profession = ref "wild/Trades.rsc:forester"
}

AutoPickupDescription pickup {
    enabled = true
}

StatusIconDescription icons {
}

RadiusDescription radius {
    radius = 5
}

ForesterDescription forester {
    tree = ref "nature/Sapling.rsc"
}
