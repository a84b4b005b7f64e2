# Meadows: gentle hills, one river and few lakes.
# One size entry per map size: Small 192, Medium 256, Large 384, Huge 512 cells a side.
TerrainGenerator {
    stringTable = ref "Dialog/StringTable.rsc:land"  nameKey = "Meadows"
    groundMaterial = "Material/Terrain/Ground.rsc"  riverMaterial = "Material/Terrain/River.rsc"
    lakeMaterial = "Material/Terrain/Lake.rsc"
    sizes = [
        { mapSize = 192 flatDiscCount = 22 branchRiverCount = 0 erosionDropCount = 84375 }
        { flatDiscCount = 40 branchRiverCount = 0 erosionDropCount = 150000 }
        { mapSize = 384 flatDiscCount = 90 branchRiverCount = 0 lakeMaxCount = 2 erosionDropCount = 337500 }
        { mapSize = 512 flatDiscCount = 160 branchRiverCount = 0 lakeMaxCount = 2 erosionDropCount = 600000 }
    ]
}
