# One house beside the start cell and one family to live in it.
MapGenerator start {
    stringTable = null nameKey = "Family" descriptionKey = "" listed = false
    startRadius = 8 citizenSpread = 2.0
    citizen = "citizen/Citizen.rsc"
    couples = [ { educated = false maxChildren = 1 } ]
    naturalResources = [ ]
    structures = [ { template = "citizenworld/World.rsc:house" offsetX = 2 offsetY = 2 width = 2 depth = 2 rotation = 0 } ]
    globalEntities = [ ] rawMaterials = [ ] unlockPoolA = [ ] unlockPoolB = [ ] animalPool = [ ]
    unlockPicksA = 0 unlockPicksB = 0 herdCount = 0 herdOffsetX = 0 herdOffsetY = 0 herdSpread = 0 herdSize = 0
    wood = 0 stone = 0 iron = 0 tools = 0 food = 20 fuel = 5 clothes = 0
    riverEmitter = "citizenworld/World.rsc:silence"
    areaAmbience = "citizenworld/World.rsc:silence"
    riverEmitterSpacing = 6.0 areaSize = 256
    centreEmitter = "citizenworld/World.rsc:silence"
    centreHeight = 0
}

# A start area wider than any map: no place to start.
MapGenerator nowhere {
    stringTable = null nameKey = "Nowhere" descriptionKey = "" listed = false
    startRadius = 500 citizenSpread = 2.0
    citizen = ""
    couples = [ ]
    naturalResources = [ ]
    structures = [ ]
    globalEntities = [ ] rawMaterials = [ ] unlockPoolA = [ ] unlockPoolB = [ ] animalPool = [ ]
    unlockPicksA = 0 unlockPicksB = 0 herdCount = 0 herdOffsetX = 0 herdOffsetY = 0 herdSpread = 0 herdSize = 0
    wood = 0 stone = 0 iron = 0 tools = 0 food = 0 fuel = 0 clothes = 0
    riverEmitter = "citizenworld/World.rsc:silence"
    areaAmbience = "citizenworld/World.rsc:silence"
    riverEmitterSpacing = 6.0 areaSize = 256
    centreEmitter = "citizenworld/World.rsc:silence"
    centreHeight = 0
}

ComponentDescription silence {
    updateGroup = 6
    descriptions = [ ]
}

# Two households of three.
ComponentDescription house {
    updateGroup = 2
    descriptions = [ ref "citizenworld/World.rsc:machine", ref "citizenworld/World.rsc:model",
                     ref "citizenworld/World.rsc:interact",
                     ref "citizenworld/World.rsc:map", ref "citizenworld/World.rsc:residence",
                     ref "citizenworld/World.rsc:storage" ]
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

ResidenceDescription residence {
    householdCount = 2
    personsPerHousehold = 3
    warmEnoughTemperature = 40
    warmthPerFuel = 300
}

StorageDescription storage {
    acceptedFlags = 96
    scaleByFootprint = false
    fillOnAdd = true
    capacity = 40
    initialGoods = [ ]
}
