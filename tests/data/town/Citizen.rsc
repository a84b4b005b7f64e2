# A citizen as the town sees one.
ComponentDescription {
    updateGroup = 0
    descriptions = [ ref "town/Citizen.rsc:citizen", ref "town/Citizen.rsc:character" ]
}

CitizenDescription citizen {
    adultAge = 16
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
    lessonsNeeded = 3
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
    waterSearchRadius = 40
    walkRangeMin = 60
    walkRangeMax = 2000
    walkRangePeriod = 6
    coldWalkLimit = 200
    coldWalkTemperature = 45
}

CharacterDescription character {
    radius = 0.25
}
