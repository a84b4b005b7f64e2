# A dirt road, laid cell by cell: citizens walk half as fast again on it.
# Costs nothing and 0.05 months of a builder's work a cell. Its ground is the road's paint on the terrain,
# and its cell type the one every planned cell becomes.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "Template/Building/DirtRoad.rsc:ground", ref "Template/Building/DirtRoad.rsc:map", ref "Template/Building/DirtRoad.rsc:build" ]
}

DecalDescription ground {
    materials = [ ref "Material/Terrain/Decal.rsc:dirtRoad" ]
    tiled = true
}

MapDescription map {
    cellType = 1
}

BuildDescription build {
    requirements = [ ]
    work = 1
}
