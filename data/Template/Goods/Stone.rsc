# Goods: quarried stone. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Stone.rsc:goods", ref "Template/Goods/Stone.rsc:model", ref "Template/Goods/Stone.rsc:picking", ref "Template/Goods/Stone.rsc:map", ref "Template/Goods/Stone.rsc:jobs", ref "Template/Trade/Values.rsc:stone" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Stone"
    basicYield = 3
    educatedYield = 5
    spacePerUnit = 4
    flags = 0x800
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Stone" ] } ]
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
