# A pasture with two drop points for what its animals give, near its corner.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "farm/Pasture.rsc:machine", ref "farm/Pasture.rsc:model", ref "farm/Pasture.rsc:interact",
                     ref "farm/Pasture.rsc:map", ref "farm/Pasture.rsc:zone", ref "farm/Pasture.rsc:jobs",
                     ref "farm/Pasture.rsc:work", ref "farm/Pasture.rsc:tracker", ref "farm/Pasture.rsc:clear",
                     ref "farm/Pasture.rsc:pasture" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
}

PointList points {
    points = [
        { name = "create" position = { x = 1 y = 1 } }
        { name = "create" position = { x = 2 y = 1 } }
    ]
}

InteractDescription interact {
    pointList = ref "farm/Pasture.rsc:points"
}

MapDescription map {
    staysOffGrid = true
}

ZoneDescription zone {
}

WorkDescription jobs {
    maxWorkers = 1
    highestCount = 1
}

WorkPlaceDescription work {
}

TrackerDescription tracker {
}

ClearAreaDescription clear {
    clearResources = true
    clearEverything = false
}

PastureDescription pasture {
}
