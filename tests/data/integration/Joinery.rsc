# A joinery placed as a site: 10 logs and 6 units of work make it, three stage meshes show it
# going up, a faint ground mark lies under it until building starts, and once standing it is a
# work place where one log splits into three firewood.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "integration/Joinery.rsc:machine", ref "integration/Joinery.rsc:model",
                     ref "integration/Joinery.rsc:interact", ref "integration/Joinery.rsc:map",
                     ref "integration/Joinery.rsc:zone", ref "integration/Joinery.rsc:storage",
                     ref "integration/Joinery.rsc:jobs", ref "integration/Joinery.rsc:decal",
                     ref "integration/Joinery.rsc:build", ref "integration/Joinery.rsc:place",
                     ref "integration/Joinery.rsc:recipes" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "integration/Looks.rsc:walker" ref "integration/Looks.rsc:walker"
                                                    ref "integration/Looks.rsc:workshop" ] } ]
    defaultVariant = 0
    defaultMeshIndex = 2
    randomVariant = false
}

# Builders stand west, east and north of the 3 x 3 block; joiners work at its south side.
PointList points {
    points = [
        { name = "build" position = { x = -2 y = 0 z = 0 } yaw = -90 }
        { name = "build" position = { x = 2 y = 0 z = 0 } yaw = 90 }
        { name = "build" position = { x = 0 y = 2 z = 0 } yaw = 0 }
        { name = "use" position = { x = 0 y = -2 z = 0 } yaw = 180 }
        { name = "create" position = { x = 2 y = -2 z = 0 } yaw = 180 }
    ]
}

InteractDescription interact {
    pointList = ref "integration/Joinery.rsc:points"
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

StorageDescription storage {
    acceptedFlags = 0x4C0
    scaleByFootprint = false
    fillOnAdd = true
    capacity = 120
    initialGoods = [ ]
}

WorkDescription jobs {
    maxWorkers = 1
    lowestCount = 1
    highestCount = 1
    scaleByArea = false
    areaPerWorker = 1
    panelFlag = false
}

DecalDescription decal {
    alpha = 0.5
    materials = [ ref "integration/Looks.rsc:plain" ]
    frameScale = 1.0
    frames = [ ]
    tiled = false
    lateLayer = false
}

BuildDescription build {
    requirements = [ { count = 10 item = ref "economy/Logs.rsc" } ]
    work = 6
    multiPartNote = false
}

WorkPlaceDescription place {
    profession = ref "integration/Joinery.rsc:joiner"
    second = null
}

ConsumeProduceDescription recipes {
    textTable = null
    recipes = [
        { inputs = [ { itemType = ref "economy/Logs.rsc" amount = 1 } ]
          output = ref "integration/Firewood.rsc" outputAmount = 3 nameKey = "splitLogs" }
    ]
    stepsPerOutput = 1
    workAnimation = 8
    messageType = ""
    messageNumber = 0
    workTime = 6.0
    outputLimit = -1
    initialRecipe = 0
}

Profession joiner {
    stringTable = null  spriteSheet = null
    nameKey = "Joiner"  tooltipKey = ""  thirdKey = ""
    sortOrder = 1  roaming = false  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}

Profession builder {
    stringTable = null  spriteSheet = null
    nameKey = "Builder"  tooltipKey = ""  thirdKey = ""
    sortOrder = 0  roaming = true  diseaseProofAtWork = false
    firstFactor = 1.0  secondFactor = 1.0  carryCapacity = 100  listed = true
}
