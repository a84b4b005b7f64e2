# Terrain types whose size tables cannot be represented.
TerrainGenerator {
    stringTable = null nameKey = "Huge" listed = true
    groundMaterial = "" riverMaterial = "" lakeMaterial = ""
    sizes = [
        { mapSize = 704 flatDiscCount = 0 flatDiscMinRadius = 1 flatDiscMaxRadius = 2 keepOutDiscCount = 0
          keepOutMinRadius = 1 keepOutMaxRadius = 2 spareValue = 3 branchRiverCount = 0 lakeMinCount = 0
          lakeMaxCount = 0 lakeMinRadius = 8 lakeMaxRadius = 8 lakeLobeCount = 0 lobeMinRadius = 1
          lobeMaxRadius = 2 erosionDropCount = 0 }
    ]
}

TerrainGenerator odd {
    stringTable = null nameKey = "Odd" listed = true
    groundMaterial = "" riverMaterial = "" lakeMaterial = ""
    sizes = [
        { mapSize = 40 flatDiscCount = 0 flatDiscMinRadius = 1 flatDiscMaxRadius = 2 keepOutDiscCount = 0
          keepOutMinRadius = 1 keepOutMaxRadius = 2 spareValue = 3 branchRiverCount = 0 lakeMinCount = 0
          lakeMaxCount = 0 lakeMinRadius = 8 lakeMaxRadius = 8 lakeLobeCount = 0 lobeMinRadius = 1
          lobeMaxRadius = 2 erosionDropCount = 0 }
    ]
}

TerrainGenerator reversed {
    stringTable = null nameKey = "Reversed" listed = true
    groundMaterial = "" riverMaterial = "" lakeMaterial = ""
    sizes = [
        { mapSize = 32 flatDiscCount = 0 flatDiscMinRadius = 1 flatDiscMaxRadius = 2 keepOutDiscCount = 0
          keepOutMinRadius = 1 keepOutMaxRadius = 2 spareValue = 3 branchRiverCount = 0 lakeMinCount = 2
          lakeMaxCount = 1 lakeMinRadius = 8 lakeMaxRadius = 8 lakeLobeCount = 0 lobeMinRadius = 1
          lobeMaxRadius = 2 erosionDropCount = 0 }
    ]
}
