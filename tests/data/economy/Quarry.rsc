# A quarry: 100 productions deepen its pit from the start depth to the end depth.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "economy/Quarry.rsc:model", ref "economy/Quarry.rsc:map", ref "economy/Quarry.rsc:recipes",
                     ref "economy/Quarry.rsc:pit" ]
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
    placeOnAttach = false
    staysOffGrid = false
    shownOnOverview = false
    mapColour = 4278190080
}

ConsumeProduceDescription recipes {
    textTable = null
    recipes = [ { inputs = [ ] output = ref "economy/Stone.rsc" outputAmount = 1 nameKey = "cutStone" } ]
    stepsPerOutput = 1
    workAnimation = 11
    messageType = "QuarryComponent"
    messageNumber = 0
    workTime = 6.0
    outputLimit = 100
    initialRecipe = 0
}

QuarryDescription pit {
    pitMesh = ref "economy/Shapes.rsc:pit"
}
