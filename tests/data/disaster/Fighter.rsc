# A laborer who fights fires: the carrier of the chain tests with a body that walks (one cell
# a cycle, empty-handed or carrying a bucket).
ComponentDescription {
    updateGroup = 0
    descriptions = [ ref "disaster/Fighter.rsc:model", ref "disaster/Fighter.rsc:citizen",
                     ref "disaster/Fighter.rsc:character", ref "disaster/Fighter.rsc:hands" ]
}

ModelDescription model {
    variants = [ { animationGroup = ref "disaster/Fighter.rsc:moves" meshes = [ ref "integration/Looks.rsc:walker" ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

CitizenDescription citizen {
    adultAge = 2
    initialHealth = 6
    maxHealth = 10
    lowHealth = 8
    healthTick = 3
    infectionHealthy = { rate = 1  scale = 1 }
    infectionUnhealthy = { rate = 1  scale = 1 }
    infectionImported = { rate = 1  scale = 1 }
    lifespan = 15
    lifespanSpread = 2
    ageingRate = 0.00027777778
    hungerRate = 100
    homeErrandCooldown = 0.1
    coldRateBare = 10
    coldRateClothed = 10
    coldRateWarm = 10
    partnerAge = 2
    partnerAgeWindow = 3
    fertileFrom = 2
    fertileUntil = 8
    pregnancy = 900
    restAfterBirth = 1800
    restAfterBirthSpread = 5400
    homeFoodPerPerson = 100
    homeFuelPerHousehold = 25
    hungerThreshold = 55
    urgentHunger = 75
    maxHunger = 100
    coldThreshold = 50
    urgentCold = 75
    maxCold = 100
    coldBelow = 48
    standardToolRating = 100
    toolMeshes = [ ]
    noToolSlowdown = 5
    lessonsNeeded = 200
    schoolVisit = 5
    longestSchooling = 4
    treatmentDivisor = 2
    treatmentVisit = 5
    clothingWear = 60
    maxHappiness = 10
    fewFoodKinds = 4
    manyFoodKinds = 12
    happinessTick = 0.25
    ownWorkThreshold = 3
    leisureThresholdB = 0.6
    leisureThresholdA = 0.25
    leisureRange = 20
    schoolProfession = null
    serviceProfession = null
    healerProfession = null
    childbirthDeathHealthy = 0.01
    childbirthDeathUnhealthy = 0.1
    waterSearchRadius = 60
    walkRangeMin = 60
    walkRangeMax = 2000
    walkRangePeriod = 6
    coldWalkLimit = 200
    coldWalkTemperature = 45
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

# 1 walk and 4 walk carrying move one cell a cycle; 6 and 7 lift and throw.
AnimationGroup moves {
    animations = [
        { name = "stand" duration = 1.0 looping = true rootMotion = 0 bob = 0 swings = [ ] events = [ ] }
        { name = "walk" duration = 1.0 looping = true rootMotion = 1.0 bob = 0 swings = [ ] events = [ ] }
        { name = "idle" duration = 1.0 looping = true rootMotion = 0 bob = 0 swings = [ ] events = [ ] }
        { name = "idle2" duration = 1.0 looping = true rootMotion = 0 bob = 0 swings = [ ] events = [ ] }
        { name = "carry" duration = 1.0 looping = true rootMotion = 1.0 bob = 0 swings = [ ] events = [ ] }
        { name = "idle3" duration = 1.0 looping = true rootMotion = 0 bob = 0 swings = [ ] events = [ ] }
        { name = "lift" duration = 0.75 looping = false rootMotion = 0 bob = 0 swings = [ ] events = [ ] }
        { name = "throw" duration = 0.75 looping = false rootMotion = 0 bob = 0 swings = [ ] events = [ ] }
    ]
}
