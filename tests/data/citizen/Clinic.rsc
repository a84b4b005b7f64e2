# A healer and a well that follow their states.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "citizen/Clinic.rsc:machine", ref "citizen/Clinic.rsc:map", ref "citizen/Clinic.rsc:healer" ]
}

StateMachineDescription machine {
}

MapDescription map {
    cellType = 5
    layout = ""
    placeOnAttach = true
    staysOffGrid = false
    shownOnOverview = false
    mapColour = 4278190080
}

HealerDescription healer {
}

WellDescription well {
}

ComponentDescription wellHouse {
    updateGroup = 2
    descriptions = [ ref "citizen/Clinic.rsc:machine", ref "citizen/Clinic.rsc:map", ref "citizen/Clinic.rsc:well" ]
}
