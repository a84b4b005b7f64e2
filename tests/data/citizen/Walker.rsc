# A carrier with legs: the carrier's life and hands, a model whose walk carries it one unit a
# second, and a character that halves its pace when crowded.
ComponentDescription {
    updateGroup = 0
    descriptions = [ ref "citizen/Walker.rsc:model", ref "citizen/Carrier.rsc:citizen",
                     ref "citizen/Walker.rsc:character", ref "citizen/Carrier.rsc:hands" ]
}

ModelDescription model {
    variants = [ { animationGroup = ref "integration/Looks.rsc:moves" meshes = [ ref "integration/Looks.rsc:walker" ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

CharacterDescription character {
    radius = 0.25
    headingOffset = 0
    headingBlend = 0.85
    animationBlendTime = 0.1
    crowdedSpeedFactor = 0.5
    roadSpeedFactor = 1
    pavedSpeedFactor = 1
    fixedHeight = false
    fixedHeightValue = 0
    minimumHeight = -10
}
