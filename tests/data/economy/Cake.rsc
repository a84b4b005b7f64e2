# Goods: Cake.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "economy/Cake.rsc:goods" ]
}

RawMaterialDescription goods {
    iconSheet = null
    textTable = null
    key = "Cake"
    secondKey = ""
    basicYield = 3
    educatedYield = 5
    spacePerUnit = 1
    cropSpacing = 1
    flags = 1056
    carriedScale = 0.33
    toolDurability = 0
    preferred = false
}
