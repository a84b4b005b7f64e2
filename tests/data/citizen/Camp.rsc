# The town's central entity where nomads gather.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "citizen/Camp.rsc:model", ref "citizen/Camp.rsc:machine", ref "citizen/Camp.rsc:interact",
                     ref "citizen/Camp.rsc:immigration" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

StateMachineDescription machine {
}

InteractDescription interact {
    pointList = ref "town/Points.rsc"
}

ImmigrationDescription immigration {
    nomadTemplate = ref "citizen/Nomad.rsc"
    minimumPopulation = 3
    requiredBuildings = [ ]
    groupFractionLow = 0.05
    groupFractionHigh = 0.15
    arrivalInterval = 24
    arrivalIntervalSpread = 48
    firstArrivalMonth = 1
    lastArrivalMonth = 3
    importedDiseaseFactor = 1.5
    importedDiseaseMonths = 6
}

# Group fractions the wrong way round.
ImmigrationDescription badFractions {
    nomadTemplate = ref "citizen/Nomad.rsc"
    minimumPopulation = 80
    requiredBuildings = [ ]
    groupFractionLow = 0.5
    groupFractionHigh = 0.1
    arrivalInterval = 24
    arrivalIntervalSpread = 48
    firstArrivalMonth = 1
    lastArrivalMonth = 3
    importedDiseaseFactor = 1
    importedDiseaseMonths = 6
}
