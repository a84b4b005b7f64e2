# Goods: Cake.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "town/Cake.rsc:goods" ]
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
    flags = 1056
    carriedScale = 0.33
    toolDurability = 0
    preferred = false
}
