# A chapel: one keeper, four worshippers, its door two cells south.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "work/Chapel.rsc:machine", ref "work/Chapel.rsc:model", ref "work/Chapel.rsc:interact",
                     ref "work/Chapel.rsc:map", ref "work/Chapel.rsc:jobs", ref "work/Chapel.rsc:place",
                     ref "work/Chapel.rsc:attendance" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

InteractDescription interact {
    pointList = ref "work/Door.rsc"
}

MapDescription map {
    cellType = 5
    layout = ""
    placeOnAttach = true
    staysOffGrid = false
    shownOnOverview = false
    mapColour = 4278190080
}

WorkDescription jobs {
    maxWorkers = 1
}

WorkPlaceDescription place {
    profession = null
    second = null
}

AttendanceDescription attendance {
    capacity = 4
}
