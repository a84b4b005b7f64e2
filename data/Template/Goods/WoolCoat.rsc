# Goods: a wool coat. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/WoolCoat.rsc:goods", ref "Template/Goods/WoolCoat.rsc:model", ref "Template/Goods/WoolCoat.rsc:picking", ref "Template/Goods/WoolCoat.rsc:map", ref "Template/Goods/WoolCoat.rsc:jobs", ref "Template/Trade/Values.rsc:woolCoat" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "WoolCoat"
    basicYield = 1
    educatedYield = 1
    spacePerUnit = 2
    # Clothes of the warm level: its wearer feels the cold at coldRateWarm.
    flags = 0xC000
    preferred = true
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:WoolCoat" ] } ]
}

PickingDescription picking {
    meshes = [ [ ref "Models/Scene/PilePick.rsc" ] ]
}

MapDescription map {
    layout = "x|"
    placeOnAttach = true
}

WorkDescription jobs {
    maxWorkers = 1
    highestCount = 1
}
