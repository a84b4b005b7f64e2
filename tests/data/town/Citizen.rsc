# A citizen as the town sees one.
ComponentDescription {
    updateGroup = 0
    descriptions = [ ref "town/Citizen.rsc:citizen", ref "town/Citizen.rsc:character" ]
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
