# Goods: hides. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Hides.rsc:goods", ref "Template/Goods/Hides.rsc:model", ref "Template/Goods/Hides.rsc:picking", ref "Template/Goods/Hides.rsc:map", ref "Template/Goods/Hides.rsc:jobs", ref "Template/Trade/Values.rsc:hides" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Hides"
    basicYield = 2
    educatedYield = 3
    spacePerUnit = 2
    flags = 0x10000
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Hides" ] } ]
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
