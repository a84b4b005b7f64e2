# Goods: Tools.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "economy/Tools.rsc:goods" ]
}

RawMaterialDescription goods {
    iconSheet = null
    textTable = null
    key = "Tools"
    secondKey = ""
    basicYield = 3
    educatedYield = 5
    spacePerUnit = 2
    cropSpacing = 1
    flags = 512
    carriedScale = 0.33
    toolDurability = 0
    preferred = false
}
