# A grave in the cemetery: a headstone on a mound, kept for thirty years.
ComponentDescription {
    updateGroup = 3
    descriptions = [ ref "Template/Building/Grave.rsc:model", ref "Template/Building/Grave.rsc:map",
                     ref "Template/Building/Grave.rsc:tombstone" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Grave.rsc" ] } ]
}

MapDescription map {
    cellType = 3
}

TombstoneDescription tombstone {
    lifetimeMonths = 360
    lifetimeSpreadMonths = 24
}
