# A townsperson. Ages are the game's years of 3600 s, five of a person's life each (the panels show
# a person's age, five times the game's): grown at 3 (15), partners pair from 3.6 (18), have
# children until 8.4 (42) and live about 13 years (65). Every citizen, child or grown, eats about
# a unit of food a month, and a coat lasts two years.
ComponentDescription {
    updateGroup = 0
    descriptions = [ ref "Template/Citizen.rsc:model", ref "Template/Citizen.rsc:picking", ref "Template/Citizen.rsc:character", ref "Template/Citizen.rsc:icons", ref "Template/Citizen.rsc:storage",
                     ref "Template/Citizen.rsc:citizen", ref "Template/Citizen.rsc:ai",
                     ref "Template/Citizen.rsc:ui" ]
}

ModelDescription model {
    variants = [ { animationGroup = ref "Models/Citizen/CitizenAnimations.rsc" meshes = [ ref "Models/Citizen/Citizen.rsc" ] }
                 { animationGroup = ref "Models/Citizen/CitizenAnimations.rsc" meshes = [ ref "Models/Citizen/Citizen.rsc:woman" ] } ]
}

# Both looks share the one pick shape.
PickingDescription picking {
    meshes = [ [ ref "Models/Citizen/Citizen.rsc:pick" ] [ ref "Models/Citizen/Citizen.rsc:pick" ] ]
}

CharacterDescription character {
    radius = 0.25
    headingBlend = 0.2
    roadSpeedFactor = 1.5
    pavedSpeedFactor = 2.0
}

StatusIconDescription icons {
    spriteSheet = ref "Dialog/StatusIcons.rsc"
}

# What the citizen carries: how much is his trade's carryCapacity, set at his first decision.
StorageDescription storage {
    acceptedFlags = 0xFFFFFFFF
    fillOnAdd = true
}

CitizenDescription citizen {
    adultAge = 3
    initialHealth = 8
    lowHealth = 6
    # A meal is three or four units, so it takes half a year of meals to eat three or four of the
    # food groups: over three months health could only fall, and the town sickened year by year.
    healthTick = 6
    infectionHealthy = { rate = 4  scale = 1 }
    infectionUnhealthy = { rate = 1  scale = 1 }
    infectionImported = { rate = 1  scale = 1 }
    lifespan = 13
    lifespanSpread = 2
    hungerRate = 12
    homeErrandCooldown = 0.25
    coldRateBare = 24
    coldRateClothed = 12
    coldRateWarm = 6
    partnerAge = 3.6
    partnerAgeWindow = 1.6
    fertileFrom = 3.6
    fertileUntil = 8.4
    # Nine months of a person's life, then two to six years' rest.
    pregnancy = 540
    restAfterBirth = 1440
    restAfterBirthSpread = 2880
    homeFoodPerPerson = 4
    homeFuelPerHousehold = 6
    hungerThreshold = 3
    urgentHunger = 6
    maxHunger = 10
    coldBelow = 45
    # The town's tool: the uses one set of tools gives (its durability).
    standardToolRating = 800
    toolMeshes = [ ref "Models/Tools/Axe.rsc" ]
    lessonsNeeded = 120
    # A year of school at most (five of a person's).
    longestSchooling = 1
    treatmentDivisor = 3
    clothingWear = 24
    schoolProfession = ref "Game/Profession/Profession.rsc:teacher"
    serviceProfession = ref "Game/Profession/Profession.rsc:preacher"
    healerProfession = ref "Game/Profession/Profession.rsc:healer"
}

CitizenAIDescription ai {
}

# The window the player opens on it.
UIDescription ui {
    dialog = ref "Dialog/EntityWindow.rsc"
    tabs = [
        { controllerType = "CitizenUI" pageTemplate = ref "Dialog/EntityPanels.rsc:citizenPanel" controllerConfig = null tabTemplate = null elementName = "slotMain" }
        { controllerType = "StatusIconUI" pageTemplate = ref "Dialog/EntityPanels.rsc:citizenStatusPanel" controllerConfig = null tabTemplate = null elementName = "slotFooter" }
    ]
}
