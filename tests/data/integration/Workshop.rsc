# A building as the game writes one: its state machine, look, click shape, floor and behaviour.
ComponentDescription {
    updateGroup = 1
    descriptions = [ ref "integration/Workshop.rsc:machine", ref "integration/Workshop.rsc:model",
                     ref "integration/Workshop.rsc:picking", ref "integration/Workshop.rsc:floor",
                     ref "integration/Workshop.rsc:work" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "integration/Looks.rsc:workshop" ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

PickingDescription picking {
    meshes = [ [ ref "integration/Looks.rsc:roof" ] ]
    material = null
    flag = false
}

FloorDescription floor {
    floorMesh = ref "integration/Looks.rsc:deck"
    attachOnAdd = true
}

WorkshopDescription work {
    shiftsPerBatch = 2
}
