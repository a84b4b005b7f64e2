# A start that only covers the land with the game's own trees, shrubs and rocks.
MapGenerator {
    stringTable = null nameKey = "Forest" descriptionKey = "" listed = false
    startRadius = 4
    naturalResources = [ "Template/Nature/StoneOutcrop.rsc" "Template/Nature/IronOutcrop.rsc"
                         "Template/Nature/Oak.rsc" "Template/Nature/Pine.rsc" "Template/Nature/Birch.rsc"
                         "Template/Nature/BerryBush.rsc" "Template/Nature/MushroomPatch.rsc" "Template/Nature/WildHerbs.rsc" ]
    riverEmitter = "nature/Lodge.rsc"
    areaAmbience = "nature/Lodge.rsc"
    areaSize = 64
    centreEmitter = "nature/Lodge.rsc"
}
