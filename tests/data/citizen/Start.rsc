# Start conditions of the start placement tests.

# Families only.
MapGenerator {
    stringTable = null nameKey = "Families" descriptionKey = "" listed = false
    startRadius = 8 citizenSpread = 2.0
    citizen = "town/Citizen.rsc"
    couples = [ { educated = true maxChildren = 3 } { educated = false maxChildren = 0 } { educated = false maxChildren = 4 } ]
    naturalResources = [ ]
    structures = [ ]
    globalEntities = [ "citizen/Ambient.rsc" ] rawMaterials = [ "town/Bread.rsc" "town/Logs.rsc" ]
    unlockPoolA = [ ] unlockPoolB = [ ] animalPool = [ ]
    unlockPicksA = 0 unlockPicksB = 0 herdCount = 0 herdOffsetX = 0 herdOffsetY = 0 herdSpread = 0 herdSize = 0
    wood = 10 stone = 0 iron = 0 tools = 2 food = 30 fuel = 5 clothes = 0
    riverEmitter = "citizen/Ambient.rsc"
    areaAmbience = "citizen/Ambient.rsc"
    riverEmitterSpacing = 6.0 areaSize = 16
    centreEmitter = "citizen/Ambient.rsc"
    centreHeight = 4
}

# A village: buildings around the start and trees over the land. The far hut stands outside the
# start area, where trees would otherwise grow.
MapGenerator village {
    stringTable = null nameKey = "Village" descriptionKey = "" listed = false
    startRadius = 8 citizenSpread = 2.0
    citizen = "town/Citizen.rsc"
    couples = [ { educated = true maxChildren = 2 } ]
    naturalResources = [ "citizen/Tree.rsc" ]
    structures = [ { template = "citizen/Hut.rsc" offsetX = 2 offsetY = -3 width = 3 depth = 2 rotation = 0 }
                   { template = "citizen/Hut.rsc" offsetX = -5 offsetY = 1 width = 3 depth = 2 rotation = -90 }
                   { template = "citizen/Hut.rsc" offsetX = 12 offsetY = 0 width = 4 depth = 4 rotation = 0 } ]
    globalEntities = [ ] rawMaterials = [ ]
    unlockPoolA = [ ] unlockPoolB = [ ] animalPool = [ ]
    unlockPicksA = 0 unlockPicksB = 0 herdCount = 0 herdOffsetX = 0 herdOffsetY = 0 herdSpread = 0 herdSize = 0
    wood = 0 stone = 0 iron = 0 tools = 0 food = 0 fuel = 0 clothes = 0
    riverEmitter = "citizen/Ambient.rsc"
    areaAmbience = "citizen/Ambient.rsc"
    riverEmitterSpacing = 6.0 areaSize = 16
    centreEmitter = "citizen/Ambient.rsc"
    centreHeight = 0
}

# Fields far from the start, as a start lays them out beyond its start area: one well below it
# and one turned a quarter to the east, where only its turned width shows how far it reaches.
MapGenerator farFields {
    stringTable = null nameKey = "FarFields" descriptionKey = "" listed = false
    startRadius = 3 citizenSpread = 1.0
    citizen = ""
    couples = [ ]
    naturalResources = [ ]
    structures = [ { template = "citizen/Hut.rsc" offsetX = 0 offsetY = 0 width = 3 depth = 2 rotation = 0 }
                   { template = "citizen/Hut.rsc" offsetX = -2 offsetY = -24 width = 8 depth = 8 rotation = 0 }
                   { template = "citizen/Hut.rsc" offsetX = 16 offsetY = 0 width = 2 depth = 6 rotation = 90 } ]
    globalEntities = [ ] rawMaterials = [ ]
    unlockPoolA = [ ] unlockPoolB = [ ] animalPool = [ ]
    unlockPicksA = 0 unlockPicksB = 0 herdCount = 0 herdOffsetX = 0 herdOffsetY = 0 herdSpread = 0 herdSize = 0
    wood = 0 stone = 0 iron = 0 tools = 0 food = 0 fuel = 0 clothes = 0
    riverEmitter = "citizen/Ambient.rsc"
    areaAmbience = "citizen/Ambient.rsc"
    riverEmitterSpacing = 6.0 areaSize = 20
    centreEmitter = "citizen/Ambient.rsc"
    centreHeight = 0
}

# Herds and unlocked buildings.
MapGenerator herds {
    stringTable = null nameKey = "Herds" descriptionKey = "" listed = false
    startRadius = 6 citizenSpread = 1.0
    citizen = "town/Citizen.rsc"
    couples = [ ]
    naturalResources = [ ]
    structures = [ ]
    globalEntities = [ ] rawMaterials = [ ]
    unlockPoolA = [ "citizen/Hut.rsc" "town/House.rsc" "town/Well.rsc" ] unlockPoolB = [ "town/Healer.rsc" ]
    animalPool = [ "town/Animal.rsc" ]
    unlockPicksA = 2 unlockPicksB = 1 herdCount = 2 herdOffsetX = 5 herdOffsetY = -5 herdSpread = 2 herdSize = 3
    wood = 0 stone = 0 iron = 0 tools = 0 food = 0 fuel = 0 clothes = 0
    riverEmitter = "citizen/Ambient.rsc"
    areaAmbience = "citizen/Ambient.rsc"
    riverEmitterSpacing = 6.0 areaSize = 32
    centreEmitter = "citizen/Ambient.rsc"
    centreHeight = 0
}
