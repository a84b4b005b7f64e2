# Frontier: three families and little else.
# The families, buildings, goods kinds and unlocked buildings of the catalog join this start as
# their templates are written; until then it places the stock and the sounds of the land.
MapGenerator {
    stringTable = ref "Dialog/StringTable.rsc:land"  nameKey = "Frontier"  descriptionKey = "FrontierText"
    listed = true  startRadius = 8  citizenSpread = 2.0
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
    wood = 80  stone = 0  iron = 0  tools = 8  food = 100  fuel = 60  clothes = 0
    riverEmitter = "Template/Ambient/River.rsc"
    areaAmbience = "Template/Ambient/Countryside.rsc"
    riverEmitterSpacing = 6.0  areaSize = 16
    centreEmitter = "Template/Ambient/Wind.rsc"  centreHeight = 20.0
}
