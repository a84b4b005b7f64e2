# A citizen with everything its life touches: model, walker, status icon, own store.
ComponentDescription {
    updateGroup = 0
    descriptions = [ ref "citizen/Citizen.rsc:model", ref "citizen/Citizen.rsc:character",
                     ref "citizen/Citizen.rsc:icons", ref "citizen/Citizen.rsc:storage",
                     ref "citizen/Citizen.rsc:citizen" ]
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ null ] }, { animationGroup = null meshes = [ null ] } ]
    defaultVariant = 0
    defaultMeshIndex = 0
    randomVariant = false
}

CharacterDescription character {
    radius = 0.25
    headingOffset = 0
    headingBlend = 0.2
    animationBlendTime = 0.1
    crowdedSpeedFactor = 1
    roadSpeedFactor = 1
    pavedSpeedFactor = 1
    fixedHeight = false
    fixedHeightValue = 0
    minimumHeight = 0
}

StatusIconDescription icons {
    spriteSheet = null
    iconSize = 1
    screenSpace = false
}

StorageDescription storage {
    acceptedFlags = 4294967295
    scaleByFootprint = false
    fillOnAdd = true
    capacity = 20
    initialGoods = [ ]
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
