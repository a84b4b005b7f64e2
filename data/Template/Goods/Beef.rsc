# Goods: beef. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Beef.rsc:goods", ref "Template/Goods/Beef.rsc:model", ref "Template/Goods/Beef.rsc:picking", ref "Template/Goods/Beef.rsc:map", ref "Template/Goods/Beef.rsc:jobs", ref "Template/Trade/Values.rsc:beef" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Beef"
    basicYield = 8
    educatedYield = 10
    spacePerUnit = 1
    flags = 0x30
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Beef" ] } ]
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
