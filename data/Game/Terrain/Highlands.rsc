# Highlands: steeper ground and more rock, a river with branches.
# One size entry per map size: Small 192, Medium 256, Large 384, Huge 512 cells a side.
TerrainGenerator {
    stringTable = ref "Dialog/StringTable.rsc:land"  nameKey = "Highlands"
    groundMaterial = "Material/Terrain/Ground.rsc"  riverMaterial = "Material/Terrain/River.rsc"
    lakeMaterial = "Material/Terrain/Lake.rsc"
    sizes = [
        { mapSize = 192 flatDiscCount = 11 flatDiscMinRadius = 8 flatDiscMaxRadius = 14 branchRiverCount = 2 erosionDropCount = 140625 }
        { flatDiscCount = 20 flatDiscMinRadius = 8 flatDiscMaxRadius = 14 branchRiverCount = 2 erosionDropCount = 250000 }
        { mapSize = 384 flatDiscCount = 45 flatDiscMinRadius = 8 flatDiscMaxRadius = 14 branchRiverCount = 2 lakeMaxCount = 2 erosionDropCount = 562500 }
        { mapSize = 512 flatDiscCount = 80 flatDiscMinRadius = 8 flatDiscMaxRadius = 14 branchRiverCount = 2 lakeMaxCount = 2 }
    ]
}
