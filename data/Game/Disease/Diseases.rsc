# The illnesses of citizens; a new case picks one by its weight.
ExternalList {
    resources = [
        ref "Game/Disease/Cold.rsc"
        ref "Game/Disease/Fever.rsc"
        ref "Game/Disease/Flux.rsc"
        ref "Game/Disease/Pox.rsc"
    ]
}
