# A one-household house with a larder and a door.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "town/House.rsc:model", ref "town/House.rsc:interact", ref "town/House.rsc:map",
                     ref "town/House.rsc:zone", ref "town/House.rsc:residence", ref "town/House.rsc:storage" ]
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

ZoneDescription zone {
}

ResidenceDescription residence {
    householdCount = 1
    personsPerHousehold = 6
    warmEnoughTemperature = 200   # never warm enough outdoors: warmth comes from fuel
    warmthPerFuel = 300
}

StorageDescription storage {
    acceptedFlags = 96
    scaleByFootprint = false
    fillOnAdd = true
    capacity = 40
    initialGoods = [ ]
}
