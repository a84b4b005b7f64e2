# Goods: Firewood.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "economy/Firewood.rsc:goods" ]
}

RawMaterialDescription goods {
    iconSheet = null
    textTable = null
    key = "Firewood"
    secondKey = ""
    basicYield = 3
    educatedYield = 5
    spacePerUnit = 2
    cropSpacing = 1
    flags = 192
    carriedScale = 0.33
    toolDurability = 0
    preferred = false
}
