# An orchard of trees two cells apart; cutting it down fells its own trees only.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "farm/Orchard.rsc:machine", ref "farm/Orchard.rsc:map", ref "farm/Orchard.rsc:zone",
                     ref "farm/Orchard.rsc:jobs", ref "farm/Orchard.rsc:work", ref "farm/Orchard.rsc:clear",
                     ref "farm/Orchard.rsc:orchard" ]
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
    clearKind = ref "farm/FruitTree.rsc"
    clearResources = true
    clearEverything = false
}

OrchardDescription orchard {
    tendingBoost = 0.1
}
