# Goods: Stone.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "economy/Stone.rsc:goods" ]
}

RawMaterialDescription goods {
    iconSheet = null
    textTable = null
    key = "Stone"
    secondKey = ""
    basicYield = 3
    educatedYield = 5
    spacePerUnit = 4
    cropSpacing = 1
    flags = 2048
    carriedScale = 0.33
    toolDurability = 0
    preferred = false
}
