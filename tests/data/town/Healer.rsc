# A healer's house, staffed through its work place.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "town/Healer.rsc:model", ref "town/Healer.rsc:interact", ref "town/Healer.rsc:map",
                     ref "town/Healer.rsc:healer", ref "town/Healer.rsc:work" ]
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

HealerDescription healer {
}

WorkPlaceDescription work {
}
