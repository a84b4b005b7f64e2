# A woodcutter's shop: one log split at a work place makes a pile of firewood on an output spot.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "integration/Woodcutter.rsc:model", ref "integration/Woodcutter.rsc:interact",
                     ref "integration/Woodcutter.rsc:storage", ref "integration/Woodcutter.rsc:jobs",
                     ref "integration/Woodcutter.rsc:place", ref "integration/Woodcutter.rsc:recipes" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "integration/Looks.rsc:workshop" ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

InteractDescription interact {
    pointList = ref "work/WoodshopPoints.rsc"
}

StorageDescription storage {
    acceptedFlags = 0x4C0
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
          output = ref "integration/Firewood.rsc" outputAmount = 3 nameKey = "splitLogs" }
    ]
    stepsPerOutput = 1
    workAnimation = 11
    messageType = ""
    messageNumber = 0
    workTime = 6.0
    outputLimit = -1
    initialRecipe = 0
}
