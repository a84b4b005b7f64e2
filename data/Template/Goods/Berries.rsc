# Goods: wild berries. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Berries.rsc:goods", ref "Template/Goods/Berries.rsc:model", ref "Template/Goods/Berries.rsc:picking", ref "Template/Goods/Berries.rsc:map", ref "Template/Goods/Berries.rsc:jobs", ref "Template/Trade/Values.rsc:berries" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Berries"
    basicYield = 1
    educatedYield = 2
    spacePerUnit = 1
    flags = 0x22
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Berries" ] } ]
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
