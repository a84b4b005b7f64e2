# A hauler's animations: 0 stand, 1 to 5 walks (one unit a cycle), 6 and 7 handling goods, 8 work.
AnimationGroup moves {
    animations = [
        { name = "stand" duration = 1.0 looping = true rootMotion = 0 bob = 0 swings = [ ] events = [ ] }
        { name = "walk" duration = 1.0 looping = true rootMotion = 1.0 bob = 0 swings = [ ] events = [ ] }
        { name = "walkWork" duration = 1.0 looping = true rootMotion = 1.0 bob = 0 swings = [ ] events = [ ] }
        { name = "walkField" duration = 1.0 looping = true rootMotion = 1.0 bob = 0 swings = [ ] events = [ ] }
        { name = "walkLoaded" duration = 1.0 looping = true rootMotion = 1.0 bob = 0 swings = [ ] events = [ ] }
        { name = "walkTool" duration = 1.0 looping = true rootMotion = 1.0 bob = 0 swings = [ ] events = [ ] }
        { name = "lift" duration = 0.75 looping = false rootMotion = 0 bob = 0 swings = [ ] events = [ ] }
        { name = "lower" duration = 0.75 looping = false rootMotion = 0 bob = 0 swings = [ ] events = [ ] }
        { name = "work" duration = 1.0 looping = true rootMotion = 0 bob = 0 swings = [ ] events = [ ] }
    ]
}

# A citizen who hauls: the walker's mesh with these animations, his own hands for 12 space units.
ComponentDescription {
    updateGroup = 0
    descriptions = [ ref "integration/HaulLooks.rsc:model", ref "integration/HaulLooks.rsc:citizen",
                     ref "integration/HaulLooks.rsc:character", ref "integration/HaulLooks.rsc:hands" ]
}

ModelDescription model {
    variants = [ { animationGroup = ref "integration/HaulLooks.rsc:moves" meshes = [ ref "integration/Looks.rsc:walker" ] } ]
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
