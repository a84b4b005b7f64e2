# Goods: mutton. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Mutton.rsc:goods", ref "Template/Goods/Mutton.rsc:model", ref "Template/Goods/Mutton.rsc:picking", ref "Template/Goods/Mutton.rsc:map", ref "Template/Goods/Mutton.rsc:jobs", ref "Template/Trade/Values.rsc:mutton" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Mutton"
    basicYield = 8
    educatedYield = 10
    spacePerUnit = 1
    flags = 0x30
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Mutton" ] } ]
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
