# A well: water for fire-fighters.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "town/Well.rsc:model", ref "town/Well.rsc:interact", ref "town/Well.rsc:map",
                     ref "town/Well.rsc:well" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

InteractDescription interact {
    pointList = ref "town/Points.rsc"
}

MapDescription map {
    cellType = 5
    layout = ""
    placeOnAttach = true
    staysOffGrid = false
    shownOnOverview = false
    mapColour = 4278190080
}

WellDescription well {
}
