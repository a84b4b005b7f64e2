# A trading post for the hauling job: its own store of timber and two workers' places.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "work/TradePost.rsc:model", ref "work/TradePost.rsc:interact", ref "work/TradePost.rsc:map",
                     ref "work/TradePost.rsc:storage", ref "work/TradePost.rsc:jobs", ref "work/TradePost.rsc:work",
                     ref "work/TradePost.rsc:trade" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
}

InteractDescription interact {
    pointList = ref "work/Door.rsc"
}

MapDescription map {
    cellType = 5
    layout = ""
}

StorageDescription storage {
    acceptedFlags = 0x400
    fillOnAdd = true
    capacity = 200
}

WorkDescription jobs {
    maxWorkers = 2
}

WorkPlaceDescription work {
    profession = ref "work/Laborer.rsc"
}

TradeDescription trade {
    merchants = [ { tradeableMask = 0x400 } ]
    schedule = [ { populationThreshold = 0 baseInterval = 1.0 } ]
}
