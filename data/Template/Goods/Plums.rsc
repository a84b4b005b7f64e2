# Goods: plums. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Plums.rsc:goods", ref "Template/Goods/Plums.rsc:model", ref "Template/Goods/Plums.rsc:picking", ref "Template/Goods/Plums.rsc:map", ref "Template/Goods/Plums.rsc:jobs", ref "Template/Trade/Values.rsc:plums" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Plums"
    # A ripe orchard tree's picking: every second tree of an orchard bears, once a year.
    basicYield = 24
    educatedYield = 30
    spacePerUnit = 1
    flags = 0x24
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Plums" ] } ]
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
