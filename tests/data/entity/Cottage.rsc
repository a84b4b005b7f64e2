# A small template: a state machine, a model of two looks and a description that makes nothing.
ComponentDescription {
    updateGroup = 2
    descriptions = [ ref "entity/Cottage.rsc:machine", ref "entity/Cottage.rsc:model", ref "entity/Cottage.rsc:ui", null ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [
        { animationGroup = null  meshes = [ null, null ] }
        { animationGroup = null  meshes = [ null ] }
    ]
    defaultVariant = 1
    defaultMeshIndex = 0
    randomVariant = false
}

UIDescription ui {
    dialog = null
    defaultPage = 2
    tabs = [ ]
    settingsSize = 0
}
