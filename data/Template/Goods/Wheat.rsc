# Goods: wheat. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Wheat.rsc:goods", ref "Template/Goods/Wheat.rsc:model", ref "Template/Goods/Wheat.rsc:picking", ref "Template/Goods/Wheat.rsc:map", ref "Template/Goods/Wheat.rsc:jobs", ref "Template/Trade/Values.rsc:wheat" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Wheat"
    basicYield = 3
    educatedYield = 5
    spacePerUnit = 1
    flags = 0x21
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Wheat" ] } ]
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
