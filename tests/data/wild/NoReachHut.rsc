# A fishing hut whose template gives it no reach: it covers no water and catches nothing.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "wild/NoReachHut.rsc:machine", ref "wild/NoReachHut.rsc:model", ref "wild/NoReachHut.rsc:map",
                     ref "wild/NoReachHut.rsc:interact", ref "wild/NoReachHut.rsc:jobs", ref "wild/NoReachHut.rsc:place",
                     ref "wild/NoReachHut.rsc:fishing", ref "wild/NoReachHut.rsc:pickup", ref "wild/NoReachHut.rsc:icons" ]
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
        { name = "use" position = { x = 1 y = 2 } }
        { name = "use" position = { x = -1 y = 2 } }
        { name = "create" position = { x = 2 y = -2 } }
        { name = "create" position = { x = -2 y = -2 } }
    ]
}

InteractDescription interact {
    pointList = ref "wild/NoReachHut.rsc:door"
}

WorkDescription jobs {
    maxWorkers = 2
}

WorkPlaceDescription place {
    profession = ref "wild/Trades.rsc:fisher"
}

AutoPickupDescription pickup {
    enabled = true
}

StatusIconDescription icons {
}


FishingDescription fishing {
    fish = ref "wild/Fish.rsc"
}
