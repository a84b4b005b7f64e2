# A newcomer on the road to town: walks to the camp and waits to be taken in as a citizen.
ComponentDescription {
    updateGroup = 1
    descriptions = [ ref "Template/Citizen/Nomad.rsc:model", ref "Template/Citizen/Nomad.rsc:character", ref "Template/Citizen/Nomad.rsc:machine", ref "Template/Citizen/Nomad.rsc:nomad" ]
}

ModelDescription model {
    variants = [ { animationGroup = ref "Models/Citizen/CitizenAnimations.rsc" meshes = [ ref "Models/Citizen/Citizen.rsc:traveller" ] }
                 { animationGroup = ref "Models/Citizen/CitizenAnimations.rsc" meshes = [ ref "Models/Citizen/Citizen.rsc:traveller" ] } ]
}

CharacterDescription character {
    radius = 0.25
    headingBlend = 0.2
    roadSpeedFactor = 1.5
    pavedSpeedFactor = 2.0
}

StateMachineDescription machine {
}

NomadDescription nomad {
    citizenTemplate = ref "Template/Citizen.rsc"
}
