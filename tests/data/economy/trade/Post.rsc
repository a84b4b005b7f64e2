# A trading post on a river bank: its own goods, its merchants and their schedule.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "economy/trade/Post.rsc:machine", ref "economy/trade/Post.rsc:model",
                     ref "economy/trade/Post.rsc:interact", ref "economy/trade/Post.rsc:map",
                     ref "economy/trade/Post.rsc:storage", ref "economy/trade/Post.rsc:trade" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
}

InteractDescription interact {
    pointList = ref "economy/trade/Dock.rsc"
}

MapDescription map {
    cellType = 5
    layout = ""
}

StorageDescription storage {
    acceptedFlags = 0x5020
    fillOnAdd = true
    capacity = 400
}

TradeDescription trade {
    merchantTemplate = ref "economy/trade/Boat.rsc"
    merchants = [
        { nameKey = "Salter" goods = [ ref "economy/trade/Wares.rsc:cloth" ] selectCategories = [ 2 ]
          offerLines = 6 tradeableMask = 0x20 fullPriceMask = 0x20 threeQuarterMask = 0x4000 }
        { nameKey = "Pedlar" goods = [ ref "economy/trade/Wares.rsc:salt" ]
          offerLines = 2 tradeableMask = 0x20 fullPriceMask = 0x4000 threeQuarterMask = 0x5020 }
    ]
    schedule = [
        { populationThreshold = 2 baseInterval = 1.0 intervalRange = 0.5 linesDivisor = 2 quantityDivisor = 1 }
        { populationThreshold = 5 baseInterval = 0.5 intervalRange = 0.0 linesDivisor = 1 quantityDivisor = 3 }
    ]
    textTable = ref "economy/trade/Text.rsc"
    orderCategories = [ { mask = 0x20 iconName = "Food" nameKey = "Food" } { mask = 0x4000 iconName = "Clothes" nameKey = "Clothes" } ]
    diseaseFactor = 0.5
    diseaseMonths = 2
}
