# A yard built on levelled ground: raised where the ground is low, cut where it is high.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "economy/Levelled.rsc:model", ref "economy/Levelled.rsc:map", ref "economy/Levelled.rsc:shape" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

MapDescription map {
    cellType = 5
    layout = ""
    placeOnAttach = false
    staysOffGrid = false
    shownOnOverview = false
    mapColour = 4278190080
}

TerraformDescription shape {
    lowerMesh = ref "economy/Shapes.rsc:lower"
    lowerMask = 0x404
    raiseMesh = ref "economy/Shapes.rsc:raise"
    raiseMask = 0x404
}
