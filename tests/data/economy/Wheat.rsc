# Goods: Wheat.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "economy/Wheat.rsc:goods" ]
}

RawMaterialDescription goods {
    iconSheet = null
    textTable = null
    key = "Wheat"
    secondKey = ""
    basicYield = 3
    educatedYield = 5
    spacePerUnit = 1
    cropSpacing = 1
    flags = 32
    carriedScale = 0.33
    toolDurability = 0
    preferred = false
}
