# Goods: fuel.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "citizen/Peat.rsc:goods" ]
}

RawMaterialDescription goods {
    iconSheet = null
    textTable = null
    key = ""
    secondKey = ""
    basicYield = 1
    educatedYield = 1
    spacePerUnit = 1
    cropSpacing = 1
    flags = 64
    carriedScale = 0.33
    toolDurability = 0
    preferred = false
}
