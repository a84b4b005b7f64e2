# A storehouse for food, fuel, tools, clothes, herbs and drink.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "economy/Storehouse.rsc:model", ref "economy/Storehouse.rsc:interact", ref "economy/Storehouse.rsc:map",
                     ref "economy/Storehouse.rsc:storage", ref "economy/Storehouse.rsc:place" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

InteractDescription interact {
    pointList = ref "economy/Door.rsc"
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
    acceptedFlags = 0x26260
    scaleByFootprint = false
    fillOnAdd = true
    capacity = 1600
    initialGoods = [ { amount = 20 itemType = ref "economy/Bread.rsc" } { amount = 6 itemType = ref "economy/Tools.rsc" } ]
}
StorageLocationDescription place {
    acceptedFlags = 0
}
