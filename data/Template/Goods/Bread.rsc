# Goods: bread. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Bread.rsc:goods", ref "Template/Goods/Bread.rsc:model", ref "Template/Goods/Bread.rsc:picking", ref "Template/Goods/Bread.rsc:map", ref "Template/Goods/Bread.rsc:jobs", ref "Template/Trade/Values.rsc:bread" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Bread"
    basicYield = 2
    educatedYield = 2
    spacePerUnit = 1
    flags = 0x21
    preferred = true
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Bread" ] } ]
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
