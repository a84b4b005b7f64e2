# A woodshop: one log makes firewood every second step, two workers, two output spots.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "work/Woodshop.rsc:machine", ref "work/Woodshop.rsc:model", ref "work/Woodshop.rsc:interact",
                     ref "work/Woodshop.rsc:map", ref "work/Woodshop.rsc:icons", ref "work/Woodshop.rsc:storage",
                     ref "work/Woodshop.rsc:jobs", ref "work/Woodshop.rsc:place", ref "work/Woodshop.rsc:recipes" ]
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
    pointList = ref "work/WoodshopPoints.rsc"
}

MapDescription map {
    cellType = 5
    layout = ""
    placeOnAttach = true
    staysOffGrid = false
    shownOnOverview = false
    mapColour = 4278190080
}

StatusIconDescription icons {
    spriteSheet = null
    iconSize = 1
    screenSpace = false
}

StorageDescription storage {
    acceptedFlags = 4294967295
    scaleByFootprint = false
    fillOnAdd = true
    capacity = 200
    initialGoods = [ ]
}

WorkDescription jobs {
    maxWorkers = 2
}

WorkPlaceDescription place {
    profession = null
    second = null
}

ConsumeProduceDescription recipes {
    textTable = null
    recipes = [
        { inputs = [ { itemType = ref "economy/Logs.rsc" amount = 1 } ]
          output = ref "economy/Firewood.rsc" outputAmount = 3 nameKey = "splitLogs" }
    ]
    stepsPerOutput = 2
    workAnimation = 11
    messageType = ""
    messageNumber = 0
    workTime = 6.0
    outputLimit = -1
    initialRecipe = 0
}
