# Goods: a leather coat. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/LeatherCoat.rsc:goods", ref "Template/Goods/LeatherCoat.rsc:model", ref "Template/Goods/LeatherCoat.rsc:picking", ref "Template/Goods/LeatherCoat.rsc:map", ref "Template/Goods/LeatherCoat.rsc:jobs", ref "Template/Trade/Values.rsc:leatherCoat" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "LeatherCoat"
    basicYield = 1
    educatedYield = 1
    spacePerUnit = 2
    flags = 0x4000
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:LeatherCoat" ] } ]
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
