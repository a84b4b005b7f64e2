# Goods: apples. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Apples.rsc:goods", ref "Template/Goods/Apples.rsc:model", ref "Template/Goods/Apples.rsc:picking", ref "Template/Goods/Apples.rsc:map", ref "Template/Goods/Apples.rsc:jobs", ref "Template/Trade/Values.rsc:apples" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Apples"
    # A ripe orchard tree's picking: every second tree of an orchard bears, once a year.
    basicYield = 24
    educatedYield = 30
    spacePerUnit = 1
    flags = 0x24
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Apples" ] } ]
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
