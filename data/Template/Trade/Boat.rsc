# The merchant's boat: sails in where the river enters the map, moors at the trading post's jetty
# and sails on out of the map.
ComponentDescription {
    updateGroup = 1
    descriptions = [ ref "Template/Trade/Boat.rsc:machine", ref "Template/Trade/Boat.rsc:model",
                     ref "Template/Trade/Boat.rsc:character", ref "Template/Trade/Boat.rsc:boat" ]
}

StateMachineDescription machine {
}

ModelDescription model {
    variants = [ { animationGroup = ref "Models/Scene/Boat.rsc:moves" meshes = [ ref "Models/Scene/Boat.rsc" ] } ]
}

CharacterDescription character {
    radius = 1.2
    headingBlend = 0.05
}

BoatDescription boat {
}
