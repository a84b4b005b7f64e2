# A citizen that decides: its life, its walking body and its decision.
ComponentDescription {
    updateGroup = 0
    descriptions = [ ref "citizen/Citizen.rsc:model", ref "citizen/Citizen.rsc:citizen",
                     ref "citizen/Citizen.rsc:character", ref "citizen/Citizen.rsc:ai" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

CitizenDescription citizen {
    adultAge = 16
    requiredLessons = 3
    maxHealth = 10
    maxHappiness = 10
    treatmentFactor = 2
    waterSearchRange = 40
}

CharacterDescription character {
    radius = 0.25
}

CitizenAIDescription ai {
}
