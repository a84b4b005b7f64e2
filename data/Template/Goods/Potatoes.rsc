# Goods: potatoes. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Potatoes.rsc:goods", ref "Template/Goods/Potatoes.rsc:model", ref "Template/Goods/Potatoes.rsc:picking", ref "Template/Goods/Potatoes.rsc:map", ref "Template/Goods/Potatoes.rsc:jobs", ref "Template/Trade/Values.rsc:potatoes" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Potatoes"
    basicYield = 3
    educatedYield = 5
    spacePerUnit = 1
    flags = 0x21
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Potatoes" ] } ]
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
