# A herbalist's hut: one gatherer picking grown shrubs within 5 cells (its radius description;
# the hut's own radius of 9 is not used while the building has one).
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "wild/HerbHut.rsc:machine", ref "wild/HerbHut.rsc:model", ref "wild/HerbHut.rsc:map",
                     ref "wild/HerbHut.rsc:interact", ref "wild/HerbHut.rsc:jobs", ref "wild/HerbHut.rsc:place",
                     ref "wild/HerbHut.rsc:herbalist", ref "wild/HerbHut.rsc:pickup", ref "wild/HerbHut.rsc:icons",
                     ref "wild/HerbHut.rsc:radius" ]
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
    pointList = ref "wild/HerbHut.rsc:door"
}

WorkDescription jobs {
    maxWorkers = 2
}

WorkPlaceDescription place {
    profession = ref "wild/Trades.rsc:laborer"
}

AutoPickupDescription pickup {
    enabled = true
}

StatusIconDescription icons {
}

RadiusDescription radius {
    radius = 5
}

HerbalistDescription herbalist {
    herbPlants = [ ref "nature/Shrub.rsc" ]
    radius = 9
}
