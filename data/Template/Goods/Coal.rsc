# Goods: coal. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Coal.rsc:goods", ref "Template/Goods/Coal.rsc:model", ref "Template/Goods/Coal.rsc:picking", ref "Template/Goods/Coal.rsc:map", ref "Template/Goods/Coal.rsc:jobs", ref "Template/Trade/Values.rsc:coal" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Coal"
    basicYield = 2
    educatedYield = 3
    spacePerUnit = 2
    flags = 0x140
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Coal" ] } ]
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
