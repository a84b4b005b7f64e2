# A grazing animal: a character with actions, not a citizen.
ComponentDescription {
    updateGroup = 1
    descriptions = [ ref "town/Animal.rsc:character" ]
}

CharacterDescription character {
    radius = 0.5
}
