# Goods: split firewood. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Firewood.rsc:goods", ref "Template/Goods/Firewood.rsc:model", ref "Template/Goods/Firewood.rsc:picking", ref "Template/Goods/Firewood.rsc:map", ref "Template/Goods/Firewood.rsc:jobs", ref "Template/Trade/Values.rsc:firewood" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Firewood"
    basicYield = 3
    educatedYield = 4
    spacePerUnit = 2
    flags = 0xC0
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Firewood" ] } ]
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
