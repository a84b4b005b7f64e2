# A school of two places, staffed through its work place.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "citizen/School.rsc:model", ref "citizen/School.rsc:interact", ref "citizen/School.rsc:map",
                     ref "citizen/School.rsc:work", ref "citizen/School.rsc:attendance" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

InteractDescription interact {
    pointList = ref "town/Points.rsc"
}

MapDescription map {
    cellType = 5
    layout = ""
    placeOnAttach = true
    staysOffGrid = false
    shownOnOverview = false
    mapColour = 4278190080
}

WorkPlaceDescription work {
}

AttendanceDescription attendance {
    capacity = 2
}
