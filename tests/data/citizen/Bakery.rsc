# A bakehouse whose bakers work with tool 4: 2 wheat and 1 firewood make bread. Its storage holds
# the inputs the chain uses up.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "citizen/Bakery.rsc:model", ref "citizen/Bakery.rsc:map", ref "citizen/Bakery.rsc:storage",
                     ref "citizen/Bakery.rsc:recipes" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

MapDescription map {
    cellType = 5
    layout = ""
    placeOnAttach = true
    staysOffGrid = false
    shownOnOverview = false
    mapColour = 4278190080
}

StorageDescription storage {
    acceptedFlags = 0x3FFFF
    scaleByFootprint = false
    fillOnAdd = true
    capacity = 100
    initialGoods = [ { amount = 3 itemType = ref "economy/Wheat.rsc" } { amount = 1 itemType = ref "economy/Firewood.rsc" } ]
}

ConsumeProduceDescription recipes {
    textTable = null
    recipes = [
        { inputs = [ { itemType = ref "economy/Wheat.rsc" amount = 2 } { itemType = ref "economy/Firewood.rsc" amount = 1 } ]
          output = ref "economy/Bread.rsc" outputAmount = 3 nameKey = "bakeBread" }
    ]
    stepsPerOutput = 1
    workAnimation = 4
    messageType = ""
    messageNumber = 0
    workTime = 6.0
    outputLimit = -1
    initialRecipe = 0
}
