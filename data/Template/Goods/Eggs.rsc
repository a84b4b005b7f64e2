# Goods: eggs. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Eggs.rsc:goods", ref "Template/Goods/Eggs.rsc:model", ref "Template/Goods/Eggs.rsc:picking", ref "Template/Goods/Eggs.rsc:map", ref "Template/Goods/Eggs.rsc:jobs", ref "Template/Trade/Values.rsc:eggs" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Eggs"
    basicYield = 2
    educatedYield = 3
    spacePerUnit = 1
    flags = 0x30
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Eggs" ] } ]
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
