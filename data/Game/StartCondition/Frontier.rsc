# Frontier: three families and little else.
# The families, buildings, goods kinds and unlocked buildings of the catalog join this start as
# their templates are written; until then it places the stock and the sounds of the land.
MapGenerator {
    stringTable = ref "Dialog/StringTable.rsc:land"  nameKey = "Frontier"  descriptionKey = "FrontierText"
    startRadius = 8
    unlockPicksB = 0
    herdOffsetX = 0.0
    wood = 80  tools = 8  food = 100  fuel = 60
    riverEmitter = "Template/Ambient/River.rsc"
    areaAmbience = "Template/Ambient/Countryside.rsc"
    areaSize = 16
    centreEmitter = "Template/Ambient/Wind.rsc"  centreHeight = 20.0
}
