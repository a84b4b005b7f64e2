# Start conditions of the map generator tests.
MapGenerator {
    stringTable = ref "ui/strings.rsc" nameKey = "Hello" descriptionKey = "Hello" listed = true
    startRadius = 8 citizenSpread = 2.0
    citizen = "entity/Cottage.rsc"
    couples = [ { educated = true maxChildren = 2 } { educated = false maxChildren = 0 } ]
    naturalResources = [ "entity/Cottage.rsc" ]
    structures = [ { template = "entity/Cottage.rsc" offsetX = 2 offsetY = -3 width = -1 depth = -1 rotation = 90 } ]
    globalEntities = [ ]
    rawMaterials = [ ]
    unlockPoolA = [ "entity/Cottage.rsc" ]
    unlockPoolB = [ ]
    animalPool = [ "terrain/Weather.rsc:twister" ]
    unlockPicksA = 1 unlockPicksB = 0 herdCount = 1 herdOffsetX = 5 herdOffsetY = -5 herdSpread = 2 herdSize = 4
    wood = 50 stone = 20 iron = 0 tools = 10 food = 100 fuel = 30 clothes = 5
    riverEmitter = "terrain/Weather.rsc:rainSound"
    areaAmbience = "terrain/Weather.rsc:rainSound"
    riverEmitterSpacing = 6.0 areaSize = 16
    centreEmitter = "terrain/Weather.rsc:twister"
    centreHeight = 12.5
}

# A mistyped structure template.
MapGenerator typo {
    stringTable = null nameKey = "Typo" descriptionKey = "" listed = false
    startRadius = 8 citizenSpread = 2.0
    citizen = "entity/Cottage.rsc"
    couples = [ ]
    naturalResources = [ ]
    structures = [ { template = "entity/Cotage.rsc" offsetX = 0 offsetY = 0 width = 2 depth = 2 rotation = 0 } ]
    globalEntities = [ ] rawMaterials = [ ] unlockPoolA = [ ] unlockPoolB = [ ] animalPool = [ ]
    unlockPicksA = 0 unlockPicksB = 0 herdCount = 0 herdOffsetX = 0 herdOffsetY = 0 herdSpread = 0 herdSize = 0
    wood = 0 stone = 0 iron = 0 tools = 0 food = 0 fuel = 0 clothes = 0
    riverEmitter = "terrain/Weather.rsc:rainSound"
    areaAmbience = "terrain/Weather.rsc:rainSound"
    riverEmitterSpacing = 6.0 areaSize = 16
    centreEmitter = "terrain/Weather.rsc:twister"
    centreHeight = 0
}

# Families without a citizen template.
MapGenerator nobody {
    stringTable = null nameKey = "Nobody" descriptionKey = "" listed = false
    startRadius = 8 citizenSpread = 2.0
    citizen = ""
    couples = [ { educated = false maxChildren = 1 } ]
    naturalResources = [ ]
    structures = [ ]
    globalEntities = [ ] rawMaterials = [ ] unlockPoolA = [ ] unlockPoolB = [ ] animalPool = [ ]
    unlockPicksA = 0 unlockPicksB = 0 herdCount = 0 herdOffsetX = 0 herdOffsetY = 0 herdSpread = 0 herdSize = 0
    wood = 0 stone = 0 iron = 0 tools = 0 food = 0 fuel = 0 clothes = 0
    riverEmitter = "terrain/Weather.rsc:rainSound"
    areaAmbience = "terrain/Weather.rsc:rainSound"
    riverEmitterSpacing = 6.0 areaSize = 16
    centreEmitter = "terrain/Weather.rsc:twister"
    centreHeight = 0
}

# A template name that is a weather, not an entity template.
MapGenerator wrongClass {
    stringTable = null nameKey = "Wrong" descriptionKey = "" listed = false
    startRadius = 8 citizenSpread = 2.0
    citizen = ""
    couples = [ ]
    naturalResources = [ "terrain/Weather.rsc:rain" ]
    structures = [ ]
    globalEntities = [ ] rawMaterials = [ ] unlockPoolA = [ ] unlockPoolB = [ ] animalPool = [ ]
    unlockPicksA = 0 unlockPicksB = 0 herdCount = 0 herdOffsetX = 0 herdOffsetY = 0 herdSpread = 0 herdSize = 0
    wood = 0 stone = 0 iron = 0 tools = 0 food = 0 fuel = 0 clothes = 0
    riverEmitter = "terrain/Weather.rsc:rainSound"
    areaAmbience = "terrain/Weather.rsc:rainSound"
    riverEmitterSpacing = 6.0 areaSize = 16
    centreEmitter = "terrain/Weather.rsc:twister"
    centreHeight = 0
}
