# Bad: a quarry's recipes without a positive output limit.
ConsumeProduceDescription {
    textTable = null
    recipes = [ { inputs = [ ] output = ref "economy/Stone.rsc" outputAmount = 1 nameKey = "cutStone" } ]
    stepsPerOutput = 1
    workAnimation = 11
    messageType = "QuarryComponent"
    messageNumber = 0
    workTime = 6.0
    outputLimit = -1
    initialRecipe = 0
}
