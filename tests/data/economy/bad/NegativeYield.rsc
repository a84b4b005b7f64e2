# Goods with a bad value, for the error tests.
RawMaterialDescription {
    iconSheet = null
    textTable = null
    key = "NegativeYield"
    secondKey = ""
    basicYield = -1
    educatedYield = 1
    spacePerUnit = 1
    cropSpacing = 1
    flags = 32
    carriedScale = 0.33
    toolDurability = 0
    preferred = false
}
