# Goods: Axes, a tool good for 50 uses.
ComponentDescription {
    updateGroup = 6
    descriptions = [ ref "citizen/Axe.rsc:goods" ]
}

RawMaterialDescription goods {
    iconSheet = null
    textTable = null
    key = "Axe"
    secondKey = ""
    basicYield = 1
    educatedYield = 1
    spacePerUnit = 1
    cropSpacing = 1
    flags = 0x200
    carriedScale = 0.33
    toolDurability = 50
    preferred = false
}
