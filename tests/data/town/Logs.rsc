# Goods: Logs.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "town/Logs.rsc:goods" ]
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
    flags = 1024
    carriedScale = 0.33
    toolDurability = 0
    preferred = false
}
