# A grave in the cemetery: a headstone on a mound, kept five to six years (60 to 72 months),
# so that a cemetery of thirty graves serves a town of some sixty people.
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
    lifetimeMonths = 60
    lifetimeSpreadMonths = 12
}
