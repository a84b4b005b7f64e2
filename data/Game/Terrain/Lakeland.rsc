# Lakeland: flatter land around several lakes.
# One size entry per map size: Small 192, Medium 256, Large 384, Huge 512 cells a side.
TerrainGenerator {
    stringTable = ref "Dialog/StringTable.rsc:land"  nameKey = "Lakeland"
    groundMaterial = "Material/Terrain/Ground.rsc"  riverMaterial = "Material/Terrain/River.rsc"
    lakeMaterial = "Material/Terrain/Lake.rsc"
    sizes = [
        { mapSize = 192 flatDiscCount = 28 flatDiscMinRadius = 12 flatDiscMaxRadius = 24 branchRiverCount = 0 lakeMinCount = 2 lakeMaxCount = 3 lakeMinRadius = 12 lakeMaxRadius = 24 lakeLobeCount = 40 erosionDropCount = 67500 }
        { flatDiscMinRadius = 12 flatDiscMaxRadius = 24 branchRiverCount = 0 lakeMinCount = 2 lakeMaxCount = 4 lakeMinRadius = 12 lakeMaxRadius = 24 lakeLobeCount = 40 erosionDropCount = 120000 }
        { mapSize = 384 flatDiscCount = 112 flatDiscMinRadius = 12 flatDiscMaxRadius = 24 branchRiverCount = 0 lakeMinCount = 3 lakeMaxCount = 6 lakeMinRadius = 12 lakeMaxRadius = 24 lakeLobeCount = 40 erosionDropCount = 270000 }
        { mapSize = 512 flatDiscCount = 200 flatDiscMinRadius = 12 flatDiscMaxRadius = 24 branchRiverCount = 0 lakeMinCount = 4 lakeMaxCount = 8 lakeMinRadius = 12 lakeMaxRadius = 24 lakeLobeCount = 40 erosionDropCount = 480000 }
    ]
}
