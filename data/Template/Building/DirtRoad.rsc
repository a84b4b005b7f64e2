# A dirt road, laid cell by cell: citizens walk half as fast again on it.
# Costs nothing and 1 stroke of building work a cell. Its ground is the road's paint on the terrain,
# and its cell type the one every planned cell becomes.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "Template/Building/DirtRoad.rsc:ground", ref "Template/Building/DirtRoad.rsc:map", ref "Template/Building/DirtRoad.rsc:build",
                     ref "Template/Building/DirtRoad.rsc:create", ref "Template/Building/DirtRoad.rsc:toolbar" ]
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

# A road may be planned over a better one only where none lies yet: paved is kind 0, dirt kind 1.
CreateRoadDescription create {
    roadKind = 1
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "DirtRoad"
    stringTable = ref "Dialog/AreaToolText.rsc"
    titleKey = "DirtRoadTitle"
    nameKey = "DirtRoadName"
    toolTipKey = "DirtRoadTip"
    statusTexts = [ "RoadAllowed" "AreaTooSmall" "AreaTooLarge" "RoadRefused" ]
}
