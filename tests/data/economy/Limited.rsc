# A kiln allowed no production at all, with its one recipe fixed.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "economy/Limited.rsc:recipes" ]
}

ConsumeProduceDescription recipes {
    textTable = null
    recipes = [ { inputs = [ { itemType = ref "economy/Logs.rsc" amount = 1 } ]
                  output = ref "economy/Firewood.rsc" outputAmount = 2 nameKey = "splitLogs" } ]
    stepsPerOutput = 1
    workAnimation = 11
    messageType = ""
    messageNumber = 0
    workTime = 4.0
    outputLimit = 0
    initialRecipe = 0
}
