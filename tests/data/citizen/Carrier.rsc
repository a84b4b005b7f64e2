# A citizen who carries: a model to stand at, a character that runs the chains, and his own
# storage for what is in his hands (12 units of room, any goods).
ComponentDescription {
    updateGroup = 0
    descriptions = [ ref "citizen/Carrier.rsc:model", ref "citizen/Carrier.rsc:citizen",
                     ref "citizen/Carrier.rsc:character", ref "citizen/Carrier.rsc:hands" ]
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
    headingOffset = 0
    headingBlend = 0.85
    animationBlendTime = 0.1
    crowdedSpeedFactor = 1
    roadSpeedFactor = 1
    pavedSpeedFactor = 1
    fixedHeight = false
    fixedHeightValue = 0
    minimumHeight = -10
}

StorageDescription hands {
    acceptedFlags = 0x3FFFF
    scaleByFootprint = false
    fillOnAdd = true
    capacity = 12
    initialGoods = [ ]
}
