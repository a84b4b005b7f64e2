# Goods with a bad value, for the error tests.
RawMaterialDescription {
    iconSheet = null
    textTable = null
    key = "ZeroSpacing"
    secondKey = ""
    basicYield = 3
    educatedYield = 1
    spacePerUnit = 1
    cropSpacing = 0
    flags = 32
    carriedScale = 0.33
    toolDurability = 0
    preferred = false
}
