# Goods: cabbage. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Cabbage.rsc:goods", ref "Template/Goods/Cabbage.rsc:model", ref "Template/Goods/Cabbage.rsc:picking", ref "Template/Goods/Cabbage.rsc:map", ref "Template/Goods/Cabbage.rsc:jobs", ref "Template/Trade/Values.rsc:cabbage" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Cabbage"
    basicYield = 3
    educatedYield = 5
    spacePerUnit = 1
    flags = 0x22
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Cabbage" ] } ]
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
