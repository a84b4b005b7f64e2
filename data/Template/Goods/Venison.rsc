# Goods: venison. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Venison.rsc:goods", ref "Template/Goods/Venison.rsc:model", ref "Template/Goods/Venison.rsc:picking", ref "Template/Goods/Venison.rsc:map", ref "Template/Goods/Venison.rsc:jobs", ref "Template/Trade/Values.rsc:venison" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Venison"
    basicYield = 6
    educatedYield = 8
    spacePerUnit = 1
    flags = 0x30
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Venison" ] } ]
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
