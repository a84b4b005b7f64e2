# The merchant's boat.
ComponentDescription {
    updateGroup = 1
    descriptions = [ ref "economy/trade/Boat.rsc:machine", ref "economy/trade/Boat.rsc:model",
                     ref "economy/trade/Boat.rsc:character", ref "economy/trade/Boat.rsc:boat" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
}

CharacterDescription character {
    radius = 1.0
}

BoatDescription boat {
}
