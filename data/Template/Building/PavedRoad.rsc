# A paved road, laid cell by cell: citizens walk twice as fast on it.
# Costs 0 / 1 / 0 logs / stone / iron and 1 stroke of building work a cell. Its ground is the road's paint on the terrain,
# and its cell type the one every planned cell becomes.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "Template/Building/PavedRoad.rsc:ground", ref "Template/Building/PavedRoad.rsc:map", ref "Template/Building/PavedRoad.rsc:build",
                     ref "Template/Building/PavedRoad.rsc:create", ref "Template/Building/PavedRoad.rsc:toolbar" ]
}

DecalDescription ground {
    materials = [ ref "Material/Terrain/Decal.rsc:pavedRoad" ]
    tiled = true
}

MapDescription map {
    cellType = 0
}

BuildDescription build {
    requirements = [ { count = 1 item = ref "Template/Goods/Stone.rsc" } ]
    work = 1
}

CreateRoadDescription create {
    roadKind = 0
    roadMaterial = ref "Template/Goods/Stone.rsc"
}

ToolbarDescription toolbar {
    spriteSheet = ref "Dialog/SpriteSheet.rsc"
    spriteName = "PavedRoad"
    stringTable = ref "Dialog/AreaToolText.rsc"
    titleKey = "PavedRoadTitle"
    nameKey = "PavedRoadName"
    toolTipKey = "PavedRoadTip"
    statusTexts = [ "RoadAllowed" "AreaTooSmall" "AreaTooLarge" "RoadRefused" ]
}
