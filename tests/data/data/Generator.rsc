# The smallest start condition a scenario can name: no families, no buildings, empty sound
# templates for the three it must have.
MapGenerator {
    stringTable = null  nameKey = ""  descriptionKey = ""  listed = true  startRadius = 8  citizenSpread = 2.0
    citizen = ""
    couples = [ ]
    naturalResources = [ ]
    structures = [ ]
    globalEntities = [ ]
    rawMaterials = [ ]
    unlockPoolA = [ ]
    unlockPoolB = [ ]
    animalPool = [ ]
    unlockPicksA = 0  unlockPicksB = 0
    herdCount = 0  herdOffsetX = 0.0  herdOffsetY = 0.0  herdSpread = 0.0  herdSize = 0
    wood = 0  stone = 0  iron = 0  tools = 0  food = 0  fuel = 0  clothes = 0
    riverEmitter = "data/Generator.rsc:sound"
    areaAmbience = "data/Generator.rsc:sound"
    riverEmitterSpacing = 6.0  areaSize = 16
    centreEmitter = "data/Generator.rsc:sound"  centreHeight = 0.0
}

ComponentDescription sound {
    updateGroup = 6
    descriptions = [ ]
}
