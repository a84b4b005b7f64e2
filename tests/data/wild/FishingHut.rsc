# A fishing hut: 3 x 3 on the shore, two standing points on its north side (where the water is),
# two catch spots on its south side, fish within 6 cells.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "wild/FishingHut.rsc:machine", ref "wild/FishingHut.rsc:model", ref "wild/FishingHut.rsc:map",
                     ref "wild/FishingHut.rsc:interact", ref "wild/FishingHut.rsc:jobs", ref "wild/FishingHut.rsc:place",
                     ref "wild/FishingHut.rsc:fishing", ref "wild/FishingHut.rsc:pickup", ref "wild/FishingHut.rsc:icons",
                     ref "wild/FishingHut.rsc:radius" ]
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
    pointList = ref "wild/FishingHut.rsc:door"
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

RadiusDescription radius {
    radius = 6
}

FishingDescription fishing {
    fish = ref "wild/Fish.rsc"
}
