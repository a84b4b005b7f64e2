# Goods with a bad value, for the error tests.
RawMaterialDescription {
    iconSheet = null
    textTable = null
    key = "ZeroSpace"
    secondKey = ""
    basicYield = 3
    educatedYield = 1
    spacePerUnit = 0
    cropSpacing = 1
    flags = 32
    carriedScale = 0.33
    toolDurability = 0
    preferred = false
}
