# Goods: pears. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Pears.rsc:goods", ref "Template/Goods/Pears.rsc:model", ref "Template/Goods/Pears.rsc:picking", ref "Template/Goods/Pears.rsc:map", ref "Template/Goods/Pears.rsc:jobs", ref "Template/Trade/Values.rsc:pears" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Pears"
    # A ripe orchard tree's picking: every second tree of an orchard bears, once a year.
    basicYield = 24
    educatedYield = 30
    spacePerUnit = 1
    flags = 0x24
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Pears" ] } ]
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
