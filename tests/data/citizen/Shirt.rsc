# Goods: Shirts, plain clothing.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "citizen/Shirt.rsc:goods" ]
}

RawMaterialDescription goods {
    iconSheet = null
    textTable = null
    key = "Shirt"
    secondKey = ""
    basicYield = 1
    educatedYield = 1
    spacePerUnit = 1
    cropSpacing = 1
    flags = 0x4000
    carriedScale = 0.33
    toolDurability = 0
    preferred = false
}
