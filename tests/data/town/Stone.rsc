# Goods: Stone.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "town/Stone.rsc:goods" ]
}

RawMaterialDescription goods {
    iconSheet = null
    textTable = null
    key = ""
    secondKey = ""
    basicYield = 1
    educatedYield = 1
    spacePerUnit = 2
    cropSpacing = 1
    flags = 2048
    carriedScale = 0.33
    toolDurability = 0
    preferred = false
}
