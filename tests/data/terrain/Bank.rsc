# A start whose one building is moored to by boats: it looks for the river bank.
MapGenerator {
    stringTable = null nameKey = "Bank" descriptionKey = "" listed = false
    startRadius = 3 citizenSpread = 2.0
    citizen = ""
    couples = [ ]
    naturalResources = [ ]
    structures = [ { template = "citizen/Hut.rsc" offsetX = 0 offsetY = 0 width = 3 depth = 3 rotation = 0 } ]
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
