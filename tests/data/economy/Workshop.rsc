# A bakehouse: 2 wheat and 1 firewood make 3 bread, or 2 flour-free wheat cakes; chance picks.
ConsumeProduceDescription recipes {
    textTable = null
    recipes = [
        { inputs = [ { itemType = ref "economy/Wheat.rsc" amount = 2 } { itemType = ref "economy/Firewood.rsc" amount = 1 } ]
          output = ref "economy/Bread.rsc" outputAmount = 3 nameKey = "bakeBread" }
        { inputs = [ { itemType = ref "economy/Wheat.rsc" amount = 1 } ]
          output = ref "economy/Cake.rsc" outputAmount = 1 nameKey = "bakeCake" }
    ]
    stepsPerOutput = 2
    workAnimation = 11
    messageType = ""
    messageNumber = 0
    workTime = 6.0
    outputLimit = 12
    initialRecipe = -1
}
