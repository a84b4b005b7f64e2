# Goods: Logs.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "economy/Logs.rsc:goods" ]
}

RawMaterialDescription goods {
    iconSheet = null
    textTable = null
    key = "Logs"
    secondKey = ""
    basicYield = 3
    educatedYield = 5
    spacePerUnit = 4
    cropSpacing = 1
    flags = 1024
    carriedScale = 0.33
    toolDurability = 0
    preferred = false
}
