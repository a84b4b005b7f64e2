# A storehouse of bread and firewood, its door two cells south of its centre.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "integration/Larder.rsc:model", ref "integration/Larder.rsc:interact",
                     ref "integration/Larder.rsc:storage", ref "integration/Larder.rsc:place" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "integration/Looks.rsc:workshop" ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

InteractDescription interact {
    pointList = ref "work/Door.rsc"
}

StorageDescription storage {
    acceptedFlags = 0x26260
    scaleByFootprint = false
    fillOnAdd = true
    capacity = 1600
    initialGoods = [ { amount = 30 itemType = ref "economy/Bread.rsc" } { amount = 30 itemType = ref "economy/Firewood.rsc" } ]
}

StorageLocationDescription place {
    acceptedFlags = 0
}
