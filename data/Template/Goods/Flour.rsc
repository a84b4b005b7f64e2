# Goods: flour. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Flour.rsc:goods", ref "Template/Goods/Flour.rsc:model", ref "Template/Goods/Flour.rsc:picking", ref "Template/Goods/Flour.rsc:map", ref "Template/Goods/Flour.rsc:jobs", ref "Template/Trade/Values.rsc:flour" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Flour"
    basicYield = 2
    educatedYield = 2
    spacePerUnit = 1
    flags = 0x10000
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Flour" ] } ]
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
