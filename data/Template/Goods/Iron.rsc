# Goods: iron ore. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Iron.rsc:goods", ref "Template/Goods/Iron.rsc:model", ref "Template/Goods/Iron.rsc:picking", ref "Template/Goods/Iron.rsc:map", ref "Template/Goods/Iron.rsc:jobs", ref "Template/Trade/Values.rsc:iron" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Iron"
    basicYield = 2
    educatedYield = 3
    spacePerUnit = 4
    flags = 0x1000
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Iron" ] } ]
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
