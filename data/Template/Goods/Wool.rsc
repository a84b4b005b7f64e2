# Goods: wool. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Wool.rsc:goods", ref "Template/Goods/Wool.rsc:model", ref "Template/Goods/Wool.rsc:picking", ref "Template/Goods/Wool.rsc:map", ref "Template/Goods/Wool.rsc:jobs", ref "Template/Trade/Values.rsc:wool" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Wool"
    basicYield = 2
    educatedYield = 3
    spacePerUnit = 1
    flags = 0x10000
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Wool" ] } ]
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
