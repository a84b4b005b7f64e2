# Terrain types of the terrain tests: small maps so generation stays quick.
TerrainGenerator {
    stringTable = ref "ui/strings.rsc"
    nameKey = "Hello"
    listed = true
    groundMaterial = "graphics/Materials.rsc:cloth"
    riverMaterial = "graphics/Materials.rsc:metal"
    lakeMaterial = "graphics/Materials.rsc:burnt"
    sizes = [
        { mapSize = 32 flatDiscCount = 6 flatDiscMinRadius = 3 flatDiscMaxRadius = 5 keepOutDiscCount = 0
          keepOutMinRadius = 10 keepOutMaxRadius = 20 spareValue = 3 branchRiverCount = 1 lakeMinCount = 1
          lakeMaxCount = 1 lakeMinRadius = 6 lakeMaxRadius = 7 lakeLobeCount = 8 lobeMinRadius = 2
          lobeMaxRadius = 4 erosionDropCount = 2000 }
        { mapSize = 64 flatDiscCount = 12 flatDiscMinRadius = 4 flatDiscMaxRadius = 8 keepOutDiscCount = 2
          keepOutMinRadius = 6 keepOutMaxRadius = 10 spareValue = 3 branchRiverCount = 2 lakeMinCount = 1
          lakeMaxCount = 2 lakeMinRadius = 8 lakeMaxRadius = 12 lakeLobeCount = 12 lobeMinRadius = 3
          lobeMaxRadius = 6 erosionDropCount = 10000 }
    ]
}

# Flat country: no lakes, no keep-out areas, many flat discs, equal lake radii.
TerrainGenerator plains {
    stringTable = null
    nameKey = "Plains"
    listed = false
    groundMaterial = "graphics/Materials.rsc:cloth"
    riverMaterial = "graphics/Materials.rsc:metal"
    lakeMaterial = "graphics/Materials.rsc:missing"
    sizes = [
        { mapSize = 48 flatDiscCount = 20 flatDiscMinRadius = 6 flatDiscMaxRadius = 10 keepOutDiscCount = 0
          keepOutMinRadius = 10 keepOutMaxRadius = 20 spareValue = 3 branchRiverCount = 0 lakeMinCount = 0
          lakeMaxCount = 0 lakeMinRadius = 8 lakeMaxRadius = 8 lakeLobeCount = 0 lobeMinRadius = 6
          lobeMaxRadius = 12 erosionDropCount = 5000 }
    ]
}
