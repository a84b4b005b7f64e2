# Goods: Warm coats, clothing of the second level.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "citizen/Coat.rsc:goods" ]
}

RawMaterialDescription goods {
    iconSheet = null
    textTable = null
    key = "Coat"
    secondKey = ""
    basicYield = 1
    educatedYield = 1
    spacePerUnit = 1
    cropSpacing = 1
    flags = 0xC000
    carriedScale = 0.33
    toolDurability = 0
    preferred = false
}
