# Goods: fish. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Fish.rsc:goods", ref "Template/Goods/Fish.rsc:model", ref "Template/Goods/Fish.rsc:picking", ref "Template/Goods/Fish.rsc:map", ref "Template/Goods/Fish.rsc:jobs", ref "Template/Trade/Values.rsc:fish" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Fish"
    basicYield = 2
    educatedYield = 3
    spacePerUnit = 1
    flags = 0x30
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Fish" ] } ]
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
