# A cemetery; its plots are given by the test.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "town/Cemetery.rsc:model", ref "town/Cemetery.rsc:interact", ref "town/Cemetery.rsc:map",
                     ref "town/Cemetery.rsc:cemetery" ]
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
    cellType = 2
    layout = ""
    placeOnAttach = true
    staysOffGrid = false
    shownOnOverview = false
    mapColour = 4278190080
}

CemeteryDescription cemetery {
    tombstoneTemplate = null
}
