# The town's gathering place for newcomers: from a population of 20, families arrive in spring
# every two to six years, a tenth of the town at a time.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "Template/Town/Camp.rsc:machine", ref "Template/Town/Camp.rsc:immigration" ]
}

StateMachineDescription machine {
}

ImmigrationDescription immigration {
    nomadTemplate = ref "Template/Citizen/Nomad.rsc"
    minimumPopulation = 20
    groupFractionLow = 0.05
    groupFractionHigh = 0.15
    arrivalInterval = 24
    arrivalIntervalSpread = 48
    firstArrivalMonth = 2
    lastArrivalMonth = 4
}
