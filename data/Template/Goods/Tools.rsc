# Goods: tools; a worker's set lasts about five years of work. The same template is the kind in every store and the pile on the ground
# (one cell holds about a carrier's load, 100 units of space), which offers its pickup to the town's carriers.
ComponentDescription {
    updateGroup = 4
    descriptions = [ ref "Template/Goods/Tools.rsc:goods", ref "Template/Goods/Tools.rsc:model", ref "Template/Goods/Tools.rsc:picking", ref "Template/Goods/Tools.rsc:map", ref "Template/Goods/Tools.rsc:jobs", ref "Template/Trade/Values.rsc:tools" ]
}

RawMaterialDescription goods {
    iconSheet = ref "Dialog/SpriteSheet.rsc"
    textTable = ref "Dialog/StringTable.rsc:goods"
    key = "Tools"
    basicYield = 2
    educatedYield = 2
    spacePerUnit = 2
    flags = 0x200
    toolDurability = 800
}

ModelDescription model {
    variants = [ { animationGroup = null meshes = [ ref "Models/Scene/Piles.rsc:Tools" ] } ]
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
