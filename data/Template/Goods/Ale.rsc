# Goods: ale. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Ale.rsc:goods", ref "Template/Goods/Ale.rsc:model", ref "Template/Goods/Ale.rsc:picking", ref "Template/Goods/Ale.rsc:map", ref "Template/Goods/Ale.rsc:jobs", ref "Template/Trade/Values.rsc:ale" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Ale"
    basicYield = 2
    educatedYield = 2
    spacePerUnit = 2
    flags = 0x20000
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Ale" ] } ]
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
