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

# A nomad whose citizen has a model, so that where it settles can be read.
ComponentDescription settling {
    updateGroup = 1
    descriptions = [ ref "citizen/Nomad.rsc:model", ref "citizen/Nomad.rsc:character", ref "citizen/Nomad.rsc:machine",
                     ref "citizen/Nomad.rsc:settlingNomad" ]
}

NomadDescription settlingNomad {
    citizenTemplate = ref "citizen/Nomad.rsc:settler"
    look0 = null
    look1 = null
}

ComponentDescription settler {
    updateGroup = 0
    descriptions = [ ref "town/Citizen.rsc:citizen", ref "town/Citizen.rsc:character", ref "citizen/Nomad.rsc:model" ]
}
