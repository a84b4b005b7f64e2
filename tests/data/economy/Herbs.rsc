# Goods: Herbs.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "economy/Herbs.rsc:goods" ]
}

RawMaterialDescription goods {
    iconSheet = null
    textTable = null
    key = "Herbs"
    secondKey = ""
    basicYield = 3
    educatedYield = 5
    spacePerUnit = 1
    cropSpacing = 1
    flags = 8192
    carriedScale = 0.33
    toolDurability = 0
    preferred = false
}
