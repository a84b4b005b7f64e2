# Goods: mushrooms. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Mushrooms.rsc:goods", ref "Template/Goods/Mushrooms.rsc:model", ref "Template/Goods/Mushrooms.rsc:picking", ref "Template/Goods/Mushrooms.rsc:map", ref "Template/Goods/Mushrooms.rsc:jobs", ref "Template/Trade/Values.rsc:mushrooms" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Mushrooms"
    basicYield = 1
    educatedYield = 2
    spacePerUnit = 1
    flags = 0x24
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Mushrooms" ] } ]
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
