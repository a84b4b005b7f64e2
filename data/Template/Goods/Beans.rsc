# Goods: beans. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Beans.rsc:goods", ref "Template/Goods/Beans.rsc:model", ref "Template/Goods/Beans.rsc:picking", ref "Template/Goods/Beans.rsc:map", ref "Template/Goods/Beans.rsc:jobs", ref "Template/Trade/Values.rsc:beans" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Beans"
    basicYield = 3
    educatedYield = 5
    spacePerUnit = 1
    flags = 0x22
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Beans" ] } ]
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
