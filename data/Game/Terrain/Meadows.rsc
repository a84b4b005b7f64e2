# Meadows: gentle hills, one river and few lakes.
# One size entry per map size: Small 192, Medium 256, Large 384, Huge 512 cells a side.
TerrainGenerator {
    stringTable = ref "Dialog/StringTable.rsc:land"  nameKey = "Meadows"  listed = true
    groundMaterial = "Material/Terrain/Ground.rsc"  riverMaterial = "Material/Terrain/River.rsc"
    lakeMaterial = "Material/Terrain/Lake.rsc"
    sizes = [
        { mapSize = 192 flatDiscCount = 22 flatDiscMinRadius = 10 flatDiscMaxRadius = 20 keepOutDiscCount = 0 keepOutMinRadius = 10 keepOutMaxRadius = 20 spareValue = 3 branchRiverCount = 0 lakeMinCount = 0 lakeMaxCount = 1 lakeMinRadius = 10 lakeMaxRadius = 20 lakeLobeCount = 35 lobeMinRadius = 6 lobeMaxRadius = 12 erosionDropCount = 84375 }
        { mapSize = 256 flatDiscCount = 40 flatDiscMinRadius = 10 flatDiscMaxRadius = 20 keepOutDiscCount = 0 keepOutMinRadius = 10 keepOutMaxRadius = 20 spareValue = 3 branchRiverCount = 0 lakeMinCount = 0 lakeMaxCount = 1 lakeMinRadius = 10 lakeMaxRadius = 20 lakeLobeCount = 35 lobeMinRadius = 6 lobeMaxRadius = 12 erosionDropCount = 150000 }
        { mapSize = 384 flatDiscCount = 90 flatDiscMinRadius = 10 flatDiscMaxRadius = 20 keepOutDiscCount = 0 keepOutMinRadius = 10 keepOutMaxRadius = 20 spareValue = 3 branchRiverCount = 0 lakeMinCount = 0 lakeMaxCount = 2 lakeMinRadius = 10 lakeMaxRadius = 20 lakeLobeCount = 35 lobeMinRadius = 6 lobeMaxRadius = 12 erosionDropCount = 337500 }
        { mapSize = 512 flatDiscCount = 160 flatDiscMinRadius = 10 flatDiscMaxRadius = 20 keepOutDiscCount = 0 keepOutMinRadius = 10 keepOutMaxRadius = 20 spareValue = 3 branchRiverCount = 0 lakeMinCount = 0 lakeMaxCount = 2 lakeMinRadius = 10 lakeMaxRadius = 20 lakeLobeCount = 35 lobeMinRadius = 6 lobeMaxRadius = 12 erosionDropCount = 600000 }
    ]
}
