# A start condition with nothing to place, for the scenarios that name one.
MapGenerator {
    stringTable = null nameKey = "Empty" descriptionKey = "" listed = false
    startRadius = 8 citizenSpread = 2.0
    citizen = ""
    couples = [ ]
    naturalResources = [ ]
    structures = [ ]
    globalEntities = [ ] rawMaterials = [ ] unlockPoolA = [ ] unlockPoolB = [ ] animalPool = [ ]
    unlockPicksA = 0 unlockPicksB = 0 herdCount = 0 herdOffsetX = 0 herdOffsetY = 0 herdSpread = 0 herdSize = 0
    wood = 0 stone = 0 iron = 0 tools = 0 food = 0 fuel = 0 clothes = 0
    riverEmitter = "entity/Cottage.rsc"
    areaAmbience = "entity/Cottage.rsc"
    riverEmitterSpacing = 6.0 areaSize = 16
    centreEmitter = "entity/Cottage.rsc"
    centreHeight = 0
}
