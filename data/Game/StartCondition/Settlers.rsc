# Settlers, the default start: five families with supplies for the first winter.
# The families, buildings, goods kinds and unlocked buildings of the catalog join this start as
# their templates are written; until then it places the stock and the sounds of the land.
MapGenerator {
    stringTable = ref "Dialog/StringTable.rsc:land"  nameKey = "Settlers"  descriptionKey = "SettlersText"
    startRadius = 8
    unlockPicksB = 0
    herdOffsetX = 0.0
    wood = 80  stone = 40  tools = 24  food = 200  fuel = 120  clothes = 20
    riverEmitter = "Template/Ambient/River.rsc"
    areaAmbience = "Template/Ambient/Countryside.rsc"
    areaSize = 16
    centreEmitter = "Template/Ambient/Wind.rsc"  centreHeight = 20.0
}
