# A crop field: its ground is cleared, then it sows, tends and reaps one crop a year.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "farm/Field.rsc:machine", ref "farm/Field.rsc:map", ref "farm/Field.rsc:zone",
                     ref "farm/Field.rsc:jobs", ref "farm/Field.rsc:work", ref "farm/Field.rsc:clear",
                     ref "farm/Field.rsc:field" ]
}

StateMachineDescription machine {
}

MapDescription map {
    staysOffGrid = true
}

ZoneDescription zone {
}

WorkDescription jobs {
    maxWorkers = 2
    highestCount = 2
}

WorkPlaceDescription work {
}

ClearAreaDescription clear {
    clearResources = true
    clearEverything = false
}

CropFieldDescription field {
    tendingBoost = 0.05
}
