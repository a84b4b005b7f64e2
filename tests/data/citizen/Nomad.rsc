# A nomad: walks with its actions, driven by its own states.
ComponentDescription {
    updateGroup = 1
    descriptions = [ ref "citizen/Nomad.rsc:model", ref "citizen/Nomad.rsc:character", ref "citizen/Nomad.rsc:machine",
                     ref "citizen/Nomad.rsc:nomad" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

CharacterDescription character {
    radius = 0.25
}

StateMachineDescription machine {
}

NomadDescription nomad {
    citizenTemplate = ref "town/Citizen.rsc"
    look0 = null
    look1 = null
}
